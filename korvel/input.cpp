#include "input.h"

#include "console.h"
#include "errors.h"
#include "frame.h"

namespace korvel {

using telai::Sep;
using telai::store;
using telai::x;

void print_items(telai::PrintTarget& target, const std::vector<std::pair<telai::Item, telai::Sep>>& items) {
    telai::print_statement(target, nullptr, items);
}

void print_echo_rule() { telai::print_line(telai::report(), std::string(60, '-')); }

namespace {

long read_count() { return telai::to_index(telai::read_number()); }

void message(const std::vector<std::pair<telai::Item, telai::Sep>>& items) {
    print_items(telai::console(), items);
}

bool node_in_range(const Frame& frame, long node) { return node >= 1 && node <= frame.nn; }

// 1. Title and counts, tested against the table sizes.
bool read_header(Frame& frame, const Options& options) {
    frame.title = telai::read_text();
    frame.nn = read_count();
    frame.na = read_count();
    frame.nt = read_count();
    frame.ns = read_count();
    if (options.echo) {
        auto& out = telai::report();
        telai::print(out, {"intestazione: ", "\"", frame.title, "\""});
        telai::print(out, {"numero di nodi: ", frame.nn});
        telai::print(out, {"numero di aste: ", frame.na});
        telai::print(out, {"numero di traversi orizzontali inestensibili: ", frame.nt});
        telai::print(out, {"numero di tipi di sezione: ", frame.ns});
    }
    bool ok = true;
    auto& con = telai::console();
    if (frame.nn > max_nodes) { telai::print_line(con, "numero eccessivo di nodi"); ok = false; }
    if (frame.na > max_members) { telai::print_line(con, "numero eccessivo di aste"); ok = false; }
    if (frame.nt > max_beams) { telai::print_line(con, "numero eccessivo di impalcati"); ok = false; }
    if (frame.ns > max_sections) { telai::print_line(con, "numero eccessivo di tipi sezione"); ok = false; }
    return ok;
}

// 2. Coordinates and constraint codes; a spring constant follows the code for
// each position coded "C" or "c", in position order.
bool read_nodes(Frame& frame, const Options& options) {
    bool ok = true;
    auto& out = telai::report();
    if (options.echo) telai::print_line(out, "dati relativi ai nodi:");
    for (long i = 1; i <= frame.nn; ++i) {
        frame.node_x(i) = telai::read_number();
        frame.node_y(i) = telai::read_number();
        frame.code(i) = telai::read_text();
        if (options.echo)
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
                if (options.echo)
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
bool read_beams(Frame& frame, const Options& options) {
    bool ok = true, full = false;
    auto& out = telai::report();
    if (options.echo) telai::print_line(out, "nodi dei traversi inestensibili:");
    long entry = 0;
    for (long t = 1; t <= frame.nt; ++t) {
        for (;;) {
            long node = read_count();
            if (entry < beam_list_capacity) {
                frame.beam_list(++entry) = node;
            } else if (!full) {
                telai::print_line(telai::console(), "numero eccessivo di nodi nei traversi inestensibili");
                full = true;
                ok = false;
            }
            if (node == 0) break;
            if (options.echo) telai::print(out, {node}, Sep::semicolon);
            if (!node_in_range(frame, node)) {
                message({{"nodo ", Sep::semicolon}, {node, Sep::semicolon},
                         {" inesistente nel traverso ", Sep::semicolon}, {t, Sep::end}});
                ok = false;
            }
        }
        if (options.echo) telai::print_line(out);
    }
    return ok;
}

// 4-5. Modulus of elasticity (converted to t/m2 or kN/m2) and section types.
void read_materials(Frame& frame, const Options& options) {
    auto& out = telai::report();
    frame.e_read = telai::read_number();
    frame.e = store(x(frame.e_read) * (options.si_units ? 1000 : 10));
    frame.g = store(0.45f * x(frame.e));
    if (options.echo) {
        telai::print(out, {"modulo elastico E = ", frame.e_read});
        if (options.shear)
            telai::print(out, {"calcolo con deformabilit\x85 a taglio:    G = ", store(0.45f * x(frame.e_read))});
        telai::print_line(out, "tipi di sezione:");
    }
    for (long s = 1; s <= frame.ns; ++s) {
        frame.width(s) = telai::read_number();
        frame.depth(s) = telai::read_number();
        const telai::ext b = x(frame.width(s)), h = x(frame.depth(s));
        frame.sec_area(s) = store(b * h);
        frame.sec_inertia(s) = store(b * (h * h * h) / 12);
        if (options.echo)
            print_items(out, {{frame.width(s), Sep::semicolon}, {frame.depth(s), Sep::comma}});
    }
    if (options.echo) telai::print_line(out);
}

// 6. Members: end nodes inside the frame and apart, section type in 1..ns.
bool read_members(Frame& frame, const Options& options, bool ok) {
    auto& out = telai::report();
    if (options.echo) telai::print_line(out, "dati relativi alle aste:");
    for (long m = 1; m <= frame.na; ++m) {
        frame.start(m) = read_count();
        frame.end(m) = read_count();
        frame.section(m) = read_count();
        if (options.echo)
            print_items(out, {{"   asta ", Sep::semicolon}, {m, Sep::comma},
                              {"   estremi: ", Sep::semicolon}, {frame.start(m), Sep::semicolon},
                              {frame.end(m), Sep::comma},
                              {"sezione tipo: ", Sep::semicolon}, {frame.section(m), Sep::end}});
        const bool start_ok = node_in_range(frame, frame.start(m));
        const bool end_ok = node_in_range(frame, frame.end(m));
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
        const long s = frame.section(m);
        if (s < 1 || s > frame.ns) {
            message({{"tipo di sezione inaccettabile per la trave ", Sep::semicolon}, {m, Sep::end}});
            ok = false;
        }
        if (ok) {
            frame.area(m) = frame.sec_area(s);
            frame.inertia(m) = frame.sec_inertia(s);
        }
    }
    return ok;
}

}  // namespace

Frame read_frame(const Options& options) {
    telai::set_location("dati del telaio");
    Frame frame;
    bool ok = read_header(frame, options);
    if (ok) ok = read_nodes(frame, options);
    if (ok && frame.nt != 0) ok = read_beams(frame, options);
    if (ok) read_materials(frame, options);
    if (ok) ok = read_members(frame, options, ok);
    if (!ok) telai::data_error_stop("dati del telaio");
    if (options.echo) print_echo_rule();
    return frame;
}

}  // namespace korvel
