/*
 * Writes the results of one load condition to the report as fixed-column tables, without computing
 * anything. Node and storey rows are fetched through the record's own accessor, which raises its
 * stored stop at a missing row, so the rows before it are already printed. Member and support rows
 * are plain lists walked to their end.
 */
#include "results_report.h"

#include <string>

#include "report/printer.h"
#include "run/run.h"

namespace korvel {

using telai::print_line;
using telai::Sep;

void print_results(const Settings& settings, const ConditionResults& results) {
    auto& out = telai::report();
    // The rows' templates, each read once for the whole table.
    static const telai::Template node_row("    ###       ####.####  ####.####  ####.####");
    static const telai::Template member_number("    ###   ");
    static const telai::Template support_number("    ###  ");
    // Not static like the three above, because the pattern follows the units: two decimals under
    // /SI, three otherwise, both 11 columns wide.
    const telai::Template member_actions(settings.action_template);
    const telai::Template support_actions("##" + settings.action_template);

    telai::print_empty_lines(out, 3);
    print_line(out, "    SPOSTAMENTI E ROTAZIONI DEI NODI");
    print_line(out);
    print_line(out, "    nodo        Vx (cm)    Vy (cm)   rotaz.x100");
    print_line(out);
    // Bounded by the record's row count, not the size of the list, so that a missing row is
    // reached; its stop leaves the member and support tables unprinted.
    for (long n = 0; n < results.node_rows; ++n) {
        const NodeMovement& row = results.derived(results.nodes, static_cast<std::size_t>(n));
        telai::print_using(out, node_row, {row.node, row.dx, row.dy, row.rotation});
    }

    telai::print_empty_lines(out, 3);
    print_line(out, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE");
    print_line(out);
    print_line(out, settings.units.member_actions);
    print_line(out);
    for (const MemberResult& row : results.members) {
        // The semicolon keeps the line open for the six actions: 10 columns plus 6 x 11 makes 76.
        telai::print_using(out, member_number, {row.member}, Sep::semicolon);
        telai::print_using(out, member_actions,
                           {row.start.moment, row.end.moment, row.start.shear, row.end.shear,
                            row.start.axial, row.end.axial});
    }

    telai::print_empty_lines(out, 3);
    print_line(out, "    AZIONI SUI VINCOLI ( ED EVENTUALE SQUILIBRIO DEI NODI )");
    print_line(out);
    print_line(out, settings.units.support_actions);
    print_line(out);
    for (const SupportAction& row : results.supports) {
        telai::print_using(out, support_number, {row.node}, Sep::semicolon);
        telai::print_using(out, support_actions, {row.fx, row.fy, row.moment});
    }
    telai::print_empty_lines(out, 2);
}

// Must follow print_results, so that a stop at a node ends the run before this heading is written.
void print_storey_stiffness(const ConditionResults& results) {
    auto& out = telai::report();
    print_line(out, "RIGIDEZZA DEL TELAIO AI VARI PIANI");
    print_line(out);
    print_line(out, "piano   taglio    spost.rel.    rigidezza");
    print_line(out);
    for (long n = 0; n < results.storey_rows; ++n) {
        const StoreyResult& row = results.derived(results.storeys, static_cast<std::size_t>(n));
        // The storey is the place of the run while its row is written.
        telai::set_location("piano " + std::to_string(row.storey));
        telai::print_using(out, " ##    #####.##   ####.####   ######.####",
                           {row.storey, row.shear, row.drift, row.stiffness});
    }
    print_line(out);
    print_line(out);
}

}  // namespace korvel
