/*
 * Input errors are handled in two ways here. The frame checks print a message and return false,
 * which leaves the caller free to go on and report further errors before giving up. The load
 * checks and the section area check return only when the data is acceptable, and otherwise end the
 * run, naming the load condition or the member.
 */
#include "checks.h"

#include <string>
#include <utility>
#include <vector>

#include "report/console.h"
#include "input.h"
#include "report/printer.h"
#include "run/run.h"

namespace korvel {

using telai::Sep;

namespace {

void message(const std::vector<std::pair<telai::Item, telai::Sep>>& items) {
    print_items(telai::console(), items);
}

// A load record naming a node or member outside the frame.
[[noreturn]] void bad_record(const char* item, float number, const char* record, long l, long condition) {
    message({{item, Sep::semicolon}, {number, Sep::semicolon}, {record, Sep::semicolon}, {l, Sep::semicolon},
             {" della condizione di carico ", Sep::semicolon}, {condition, Sep::end}});
    telai::data_error_stop("condizione di carico " + std::to_string(condition));
}

}  // namespace

// Both ends are included, and a NaN fails both comparisons, so it counts as out of range.
bool in_range(float value, long first, long last) { return value >= first && value <= last; }

bool check_frame_counts(float nodes, float members, float beams, float sections) {
    // There is no early return, so one call reports every count over its limit; a count equal to
    // its limit passes.
    bool ok = true;
    if (nodes > max_nodes) { telai::data_error_message("numero eccessivo di nodi"); ok = false; }
    if (members > max_members) { telai::data_error_message("numero eccessivo di aste"); ok = false; }
    if (beams > max_beams) { telai::data_error_message("numero eccessivo di impalcati"); ok = false; }
    if (sections > max_sections) { telai::data_error_message("numero eccessivo di tipi sezione"); ok = false; }
    return ok;
}

bool check_constraint_code(const Frame& frame, long node, int j) {
    const char c = code_char(frame, node, j);
    if (c == '0' || c == '1' || c == 'C' || c == 'c') return true;
    message({{"Elemento ", Sep::semicolon}, {j, Sep::semicolon},
             {" del codice vincolo nodo ", Sep::semicolon}, {node, Sep::semicolon},
             {" non ammissibile", Sep::end}});
    return false;
}

bool check_beam_node(const Frame& frame, float node, long beam) {
    if (in_range(node, 1, frame.node_count)) return true;
    message({{"nodo ", Sep::semicolon}, {node, Sep::semicolon},
             {" inesistente nel traverso ", Sep::semicolon}, {beam, Sep::end}});
    return false;
}

bool check_beam_list_room(long entries, bool& reported) {
    // The test is strict because one more entry must still fit: capacity - 1 passes, capacity is
    // refused.
    if (entries < beam_list_capacity) return true;
    // The caller keeps the flag between calls, so the message appears once although every further
    // entry is still refused.
    if (!reported) telai::data_error_message("numero eccessivo di nodi nei traversi inestensibili");
    reported = true;
    return false;
}

bool check_member(const Frame& frame, long m, float start, float end, float section) {
    bool ok = true;
    const bool start_ok = in_range(start, 1, frame.node_count), end_ok = in_range(end, 1, frame.node_count);
    if (!start_ok) {
        message({{"nodo iniziale inaccettabile per l'asta ", Sep::semicolon}, {m, Sep::end}});
        ok = false;
    }
    if (!end_ok) {
        message({{"nodo finale inaccettabile per l'asta ", Sep::semicolon}, {m, Sep::end}});
        ok = false;
    }
    // The coordinates are reached through frame.start(m) and frame.end(m), so the caller must
    // store both ends before this call. Testing start_ok and end_ok first keeps an invalid node
    // number from indexing the node tables. Comparing coordinates rather than node numbers also
    // catches two different nodes placed at the same point.
    if (start_ok && end_ok && frame.node_x(frame.start(m)) == frame.node_x(frame.end(m)) &&
        frame.node_y(frame.start(m)) == frame.node_y(frame.end(m))) {
        message({{"lunghezza nulla per l'asta ", Sep::semicolon}, {m, Sep::end}});
        ok = false;
    }
    if (!in_range(section, 1, frame.section_count)) {
        message({{"tipo di sezione inaccettabile per la trave ", Sep::semicolon}, {m, Sep::end}});
        ok = false;
    }
    return ok;
}

// The record and condition numbers serve only the message. On return the node lies within 1 to
// node_count.
void check_load_node(const Frame& frame, float node, long record, long condition) {
    if (!in_range(node, 1, frame.node_count))
        bad_record("nodo ", node, " inesistente nel carico nodale ", record, condition);
}

void check_load_member(const Frame& frame, float member, long record, long condition) {
    if (!in_range(member, 1, frame.member_count))
        bad_record("asta ", member, " inesistente nel carico distribuito ", record, condition);
}

void check_equation_count(const Equations& eqs) {
    // Called before the stiffness storage is allocated, so the limit also bounds its size.
    if (eqs.ni > max_equations) telai::data_error("numero eccessivo di incognite", "numerazione delle incognite");
}

void check_section_areas(const AssemblyOutcome& assembly) {
    const long m = assembly.member_without_area;
    // Members count from 1, so 0 can mean that none was found. Any other value means the assembly
    // broke off at that member, and stopping here keeps the partial matrix from being factorised.
    if (m == 0) return;
    telai::print(telai::console(), {"sezione di area nulla per l'asta ", m});
    telai::data_error_stop("asta " + std::to_string(m));
}

}  // namespace korvel
