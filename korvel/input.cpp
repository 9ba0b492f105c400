#include "input.h"

#include "checks.h"
#include "core/errors.h"
#include "run/run.h"

namespace korvel {

using telai::Meaning;
using telai::Sep;
using telai::store;
using telai::x;

void print_items(telai::PrintTarget& target, const std::vector<std::pair<telai::Item, telai::Sep>>& items) {
    telai::print_statement(target, nullptr, items);
}

void echo_items(const telai::DataEcho& echo, const std::vector<std::pair<telai::Item, telai::Sep>>& items) {
    if (echo.on()) print_items(telai::report(), items);
}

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

// 1. Title and counts, tested against the table sizes.
bool read_header(Frame& frame, const telai::DataEcho& echo) {
    frame.title = telai::read_text(Meaning{"titolo"});
    const float nodes = telai::read_number(Meaning{"numero dei nodi"});
    const float members = telai::read_number(Meaning{"numero delle aste"});
    const float beams = telai::read_number(Meaning{"numero dei traversi inestensibili"});
    const float sections = telai::read_number(Meaning{"numero dei tipi di sezione"});
    echo.line({"intestazione: ", "\"", frame.title, "\""});
    echo.line({"numero di nodi: ", nodes});
    echo.line({"numero di aste: ", members});
    echo.line({"numero di traversi orizzontali inestensibili: ", beams});
    echo.line({"numero di tipi di sezione: ", sections});
    const bool ok = check_frame_counts(nodes, members, beams, sections);
    if (ok) {
        frame.node_count = count_of(nodes);
        frame.member_count = count_of(members);
        frame.beam_count = count_of(beams);
        frame.section_count = count_of(sections);
    }
    return ok;
}

// 2. Coordinates and constraint codes; a spring constant follows the code for
// each position coded "C" or "c", in position order.
bool read_nodes(Frame& frame, const telai::DataEcho& echo) {
    bool ok = true;
    echo.line({"dati relativi ai nodi:"});
    for (long i = 1; i <= frame.node_count; ++i) {
        frame.node_x(i) = telai::read_number(Meaning{"x del nodo", i});
        frame.node_y(i) = telai::read_number(Meaning{"y del nodo", i});
        frame.code(i) = telai::read_text(Meaning{"codice di vincolo del nodo", i});
        echo_items(echo, {{"   nodo ", Sep::semicolon}, {i, Sep::comma},
                          {"x = ", Sep::semicolon}, {frame.node_x(i), Sep::comma},
                          {"y = ", Sep::semicolon}, {frame.node_y(i), Sep::comma},
                          {"vincolo ", Sep::semicolon}, {frame.code(i), Sep::end}});
        for (int j = 1; j <= 3; ++j) {
            if (!check_constraint_code(frame, i, j)) {
                ok = false;
                continue;
            }
            const char c = code_char(frame, i, j);
            if (c == 'C' || c == 'c') {
                frame.elastic = true;
                frame.spring(i, j) = telai::read_number(Meaning{"costante della molla in direzione", j, "del nodo", i});
                echo_items(echo, {{"      costante elastica", Sep::semicolon}, {j, Sep::semicolon},
                                  {" = ", Sep::semicolon}, {frame.spring(i, j), Sep::end}});
            } else {
                frame.spring(i, j) = 0.0f;
            }
        }
    }
    return ok;
}

// 3. Node lists of the inextensible beams, each closed by 0. A node outside the
// frame or a list beyond the capacity is reported; the lists are read to their end
// so that every error of the group is shown.
bool read_beams(Frame& frame, const telai::DataEcho& echo) {
    bool ok = true, full = false;
    echo.line({"nodi dei traversi inestensibili:"});
    long entry = 0;
    for (long t = 1; t <= frame.beam_count; ++t) {
        for (;;) {
            const float node = telai::read_number(Meaning{"nodo del traverso", t});
            const bool listed = node == 0.0f || in_range(node, 1, frame.node_count);
            if (check_beam_list_room(entry, full))
                frame.beam_list(++entry) = listed ? telai::to_index(node) : -1;
            else
                ok = false;
            if (node == 0.0f) break;
            echo.value(node);
            if (!check_beam_node(frame, node, t)) ok = false;
        }
        echo.end_line();
    }
    return ok;
}

// 4-5. Modulus of elasticity (converted to t/m2 or kN/m2) and section types.
void read_materials(Frame& frame, const Settings& settings, const telai::DataEcho& echo) {
    frame.e_read = telai::read_number(Meaning{"modulo elastico E"});
    frame.e = store(x(frame.e_read) * settings.modulus_factor);
    frame.g = store(0.45f * x(frame.e));
    frame.g_read = store(0.45f * x(frame.e_read));
    echo.line({"modulo elastico E = ", frame.e_read});
    if (settings.shear_deformation) echo.line({"calcolo con deformabilit\x85 a taglio:    G = ", frame.g_read});
    echo.line({"tipi di sezione:"});
    for (long s = 1; s <= frame.section_count; ++s) {
        frame.width(s) = telai::read_number(Meaning{"b del tipo di sezione", s});
        frame.depth(s) = telai::read_number(Meaning{"h del tipo di sezione", s});
        const telai::ext b = x(frame.width(s)), h = x(frame.depth(s));
        frame.sec_area(s) = store(b * h);
        frame.sec_inertia(s) = store(b * (h * h * h) / 12);
        echo_items(echo, {{frame.width(s), Sep::semicolon}, {frame.depth(s), Sep::comma}});
    }
    echo.end_line();
}

// 6. Members: end nodes inside the frame and apart, section type in 1..section_count. The
// members of a group with errors are still read, echoed and checked.
bool read_members(Frame& frame, const telai::DataEcho& echo, bool ok) {
    echo.line({"dati relativi alle aste:"});
    for (long m = 1; m <= frame.member_count; ++m) {
        const float start = telai::read_number(Meaning{"nodo iniziale dell'asta", m});
        const float end = telai::read_number(Meaning{"nodo finale dell'asta", m});
        const float section = telai::read_number(Meaning{"tipo di sezione dell'asta", m});
        frame.start_as_read(m) = start;
        frame.end_as_read(m) = end;
        echo_items(echo, {{"   asta ", Sep::semicolon}, {m, Sep::comma},
                          {"   estremi: ", Sep::semicolon}, {start, Sep::semicolon},
                          {end, Sep::comma},
                          {"sezione tipo: ", Sep::semicolon}, {section, Sep::end}});
        frame.start(m) = in_range(start, 1, frame.node_count) ? telai::to_index(start) : 0;
        frame.end(m) = in_range(end, 1, frame.node_count) ? telai::to_index(end) : 0;
        frame.section(m) = in_range(section, 1, frame.section_count) ? telai::to_index(section) : 0;
        if (!check_member(frame, m, start, end, section)) ok = false;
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
    const telai::DataEcho echo(settings.echo_data);
    Frame frame;
    bool ok = read_header(frame, echo);
    if (ok) ok = read_nodes(frame, echo);
    if (ok && frame.beam_count != 0) ok = read_beams(frame, echo);
    if (ok) read_materials(frame, settings, echo);
    if (ok) ok = read_members(frame, echo, ok);
    if (!ok) telai::data_error_stop("dati del telaio");
    echo.rule();
    return frame;
}

}  // namespace korvel
