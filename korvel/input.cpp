#include "input.h"

#include "console.h"
#include "errors.h"
#include "run.h"

namespace korvel {

using telai::Sep;
using telai::store;
using telai::x;

void print_items(telai::PrintTarget& target, const std::vector<std::pair<telai::Item, telai::Sep>>& items) {
    telai::print_statement(target, nullptr, items);
}

void print_echo_rule() { telai::print_line(telai::report(), std::string(60, '-')); }

long count_of(float value) {
    constexpr float beyond_any_file = 1.0e9f;
    if (value > beyond_any_file) return static_cast<long>(beyond_any_file);
    if (value < 0.0f) return value < -0.5f ? -1 : 0;
    return telai::to_index(value);
}

namespace {

// Counts and node, member and section numbers are reals as read: the echo shows
// them so and the range tests compare them so; a table is indexed by the nearest
// whole number, once the value is known to lie in the table's range.
bool in_range(float value, long first, long last) { return value >= first && value <= last; }

void message(const std::vector<std::pair<telai::Item, telai::Sep>>& items) {
    print_items(telai::console(), items);
}

bool node_in_range(const Frame& frame, float node) { return in_range(node, 1, frame.nn); }

// 1. Title and counts, tested against the table sizes.
bool read_header(Frame& frame, const Settings& settings) {
    frame.title = telai::read_text();
    const float nn = telai::read_number(), na = telai::read_number();
    const float nt = telai::read_number(), ns = telai::read_number();
    if (settings.echo_data) {
        auto& out = telai::report();
        telai::print(out, {"intestazione: ", "\"", frame.title, "\""});
        telai::print(out, {"numero di nodi: ", nn});
        telai::print(out, {"numero di aste: ", na});
        telai::print(out, {"numero di traversi orizzontali inestensibili: ", nt});
        telai::print(out, {"numero di tipi di sezione: ", ns});
    }
    bool ok = true;
    auto& con = telai::console();
    if (nn > max_nodes) { telai::print_line(con, "numero eccessivo di nodi"); ok = false; }
    if (na > max_members) { telai::print_line(con, "numero eccessivo di aste"); ok = false; }
    if (nt > max_beams) { telai::print_line(con, "numero eccessivo di impalcati"); ok = false; }
    if (ns > max_sections) { telai::print_line(con, "numero eccessivo di tipi sezione"); ok = false; }
    if (ok) {
        frame.nn = count_of(nn);
        frame.na = count_of(na);
        frame.nt = count_of(nt);
        frame.ns = count_of(ns);
    }
    return ok;
}

// 2. Coordinates and constraint codes; a spring constant follows the code for
// each position coded "C" or "c", in position order.
bool read_nodes(Frame& frame, const Settings& settings) {
    bool ok = true;
    auto& out = telai::report();
    if (settings.echo_data) telai::print_line(out, "dati relativi ai nodi:");
    for (long i = 1; i <= frame.nn; ++i) {
        frame.node_x(i) = telai::read_number();
        frame.node_y(i) = telai::read_number();
        frame.code(i) = telai::read_text();
        if (settings.echo_data)
            print_items(out, {{"   nodo ", Sep::semicolon}, {i, Sep::comma},
                              {"x = ", Sep::semicolon}, {frame.node_x(i), Sep::comma},
                              {"y = ", Sep::semicolon}, {frame.node_y(i), Sep::comma},
                              {"vincolo ", Sep::semicolon}, {frame.code(i), Sep::end}});
        for (int j = 1; j <= 3; ++j) {
            char c = code_char(frame, i, j);
            if (c == '0' || c == '1') {
                frame.spring(i, j) = 0.0f;
            } else if (c == 'C' || c == 'c') {
                frame.elastic = true;
                frame.spring(i, j) = telai::read_number();
                if (settings.echo_data)
                    print_items(out, {{"      costante elastica", Sep::semicolon}, {j, Sep::semicolon},
                                      {" = ", Sep::semicolon}, {frame.spring(i, j), Sep::end}});
            } else {
                message({{"Elemento ", Sep::semicolon}, {j, Sep::semicolon},
                         {" del codice vincolo nodo ", Sep::semicolon}, {i, Sep::semicolon},
                         {" non ammissibile", Sep::end}});
                ok = false;
            }
        }
    }
    return ok;
}

// 3. Node lists of the inextensible beams, each closed by 0. A node outside the
// frame or a list beyond the capacity is reported; the lists are read to their end
// so that every error of the group is shown.
bool read_beams(Frame& frame, const Settings& settings) {
    bool ok = true, full = false;
    auto& out = telai::report();
    if (settings.echo_data) telai::print_line(out, "nodi dei traversi inestensibili:");
    long entry = 0;
    for (long t = 1; t <= frame.nt; ++t) {
        for (;;) {
            const float node = telai::read_number();
            const bool listed = node == 0.0f || node_in_range(frame, node);
            if (entry < beam_list_capacity) {
                frame.beam_list(++entry) = listed ? telai::to_index(node) : -1;
            } else if (!full) {
                telai::print_line(telai::console(), "numero eccessivo di nodi nei traversi inestensibili");
                full = true;
                ok = false;
            }
            if (node == 0.0f) break;
            if (settings.echo_data) telai::print(out, {node}, Sep::semicolon);
            if (!listed) {
                message({{"nodo ", Sep::semicolon}, {node, Sep::semicolon},
                         {" inesistente nel traverso ", Sep::semicolon}, {t, Sep::end}});
                ok = false;
            }
        }
        if (settings.echo_data) telai::print_line(out);
    }
    return ok;
}

// 4-5. Modulus of elasticity (converted to t/m2 or kN/m2) and section types.
void read_materials(Frame& frame, const Settings& settings) {
    auto& out = telai::report();
    frame.e_read = telai::read_number();
    frame.e = store(x(frame.e_read) * settings.modulus_factor);
    frame.g = store(0.45f * x(frame.e));
    if (settings.echo_data) {
        telai::print(out, {"modulo elastico E = ", frame.e_read});
        if (settings.shear_deformation)
            telai::print(out, {"calcolo con deformabilit\x85 a taglio:    G = ", store(0.45f * x(frame.e_read))});
        telai::print_line(out, "tipi di sezione:");
    }
    for (long s = 1; s <= frame.ns; ++s) {
        frame.width(s) = telai::read_number();
        frame.depth(s) = telai::read_number();
        const telai::ext b = x(frame.width(s)), h = x(frame.depth(s));
        frame.sec_area(s) = store(b * h);
        frame.sec_inertia(s) = store(b * (h * h * h) / 12);
        if (settings.echo_data)
            print_items(out, {{frame.width(s), Sep::semicolon}, {frame.depth(s), Sep::comma}});
    }
    if (settings.echo_data) telai::print_line(out);
}

// 6. Members: end nodes inside the frame and apart, section type in 1..ns.
bool read_members(Frame& frame, const Settings& settings, bool ok) {
    auto& out = telai::report();
    if (settings.echo_data) telai::print_line(out, "dati relativi alle aste:");
    for (long m = 1; m <= frame.na; ++m) {
        const float start = telai::read_number(), end = telai::read_number();
        const float section = telai::read_number();
        frame.start_as_read(m) = start;
        frame.end_as_read(m) = end;
        if (settings.echo_data)
            print_items(out, {{"   asta ", Sep::semicolon}, {m, Sep::comma},
                              {"   estremi: ", Sep::semicolon}, {start, Sep::semicolon},
                              {end, Sep::comma},
                              {"sezione tipo: ", Sep::semicolon}, {section, Sep::end}});
        const bool start_ok = node_in_range(frame, start);
        const bool end_ok = node_in_range(frame, end);
        frame.start(m) = start_ok ? telai::to_index(start) : 0;
        frame.end(m) = end_ok ? telai::to_index(end) : 0;
        const bool section_ok = in_range(section, 1, frame.ns);
        frame.section(m) = section_ok ? telai::to_index(section) : 0;
        if (!start_ok) {
            message({{"nodo iniziale inaccettabile per l'asta ", Sep::semicolon}, {m, Sep::end}});
            ok = false;
        }
        if (!end_ok) {
            message({{"nodo finale inaccettabile per l'asta ", Sep::semicolon}, {m, Sep::end}});
            ok = false;
        }
        if (start_ok && end_ok && frame.node_x(frame.start(m)) == frame.node_x(frame.end(m)) &&
            frame.node_y(frame.start(m)) == frame.node_y(frame.end(m))) {
            message({{"lunghezza nulla per l'asta ", Sep::semicolon}, {m, Sep::end}});
            ok = false;
        }
        if (!section_ok) {
            message({{"tipo di sezione inaccettabile per la trave ", Sep::semicolon}, {m, Sep::end}});
            ok = false;
        }
        if (ok) {
            frame.area(m) = frame.sec_area(frame.section(m));
            frame.inertia(m) = frame.sec_inertia(frame.section(m));
        }
    }
    return ok;
}

}  // namespace

Frame read_frame(const Settings& settings) {
    telai::set_location("dati del telaio");
    Frame frame;
    bool ok = read_header(frame, settings);
    if (ok) ok = read_nodes(frame, settings);
    if (ok && frame.nt != 0) ok = read_beams(frame, settings);
    if (ok) read_materials(frame, settings);
    if (ok) ok = read_members(frame, settings, ok);
    if (!ok) telai::data_error_stop("dati del telaio");
    if (settings.echo_data) print_echo_rule();
    return frame;
}

}  // namespace korvel
