/*
 * Prints the results of load combinations to the report, either one combination in full or the
 * envelope over all of them. A combination goes through the same print_results as any
 * LoadCaseResults, under a heading with its factors. The envelope is two tables, beams then
 * columns, with one block per member and storey; both pick their values through the shared
 * end_actions table, whose order must therefore match the action labels.
 */
#include "combinations_report.h"

#include <string>

#include "combinations/combination_rows.h"
#include "combine.h"
#include "report_fields.h"
#include "results_report.h"
#include "run/run.h"

namespace mistro {

using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

void print_combination(const FrameData& frame, const Settings& settings, const telai::Combination& combination,
                       const LoadCaseResults& results) {
    print_empty_lines(report(), 5);
    telai::print_combination_factors(report(), combination, "condizione");
    print_results(frame, settings, results);
}

void print_envelope(const FrameData& frame, const Settings& settings, const telai::LoadCombinations& combinations,
                    const ActionEnvelope& envelope) {
    const UnitLabels& u = settings.units;
    // One format serves moments and forces alike, and its width of 9 is also the one given to the
    // extremes heading, which keeps the columns in line.
    const std::string value = figure(9, u.force_decimals);
    const std::string extremes = telai::extremes_heading(9);
    const long ns = frame.storey_count;

    telai::print_envelope_heading(report(), u.moment, u.force);

    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    print_line(report());
    print_line(report(), "     campata  piano azione" + extremes);
    // Span i lies between columns i and i + 1, so the row shows both labels; storeys run from the
    // top down.
    for (long i = 1; i <= frame.span_count(); ++i) {
        for (long j = ns; j >= 1; --j) {
            print_line(report());
            // The 20 is the width of the member prefix printed by the first callback: 4 + 3 + 1 +
            // 1 + 3 + 3 + 2 + 3 characters. Change one and the other must follow.
            telai::print_member_envelope(
                report(), combinations, value, telai::beam_action_labels, 20,
                [&] {
                    print_using(report(), "    ### -###   ##   ", {frame.column_label(i), frame.column_label(i + 1), j},
                                Sep::semicolon);
                },
                [&](std::size_t n) { return (envelope.*end_actions[n].envelope)(i, j); });
        }
    }

    print_empty_lines(report(), 3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    print_line(report());
    print_line(report(), "     pilastro piano azione" + extremes);
    for (long i = 1; i <= frame.column_count; ++i) {
        for (long j = ns; j >= 1; --j) {
            print_line(report());
            // The column prefix is also 20 wide (7 + 3 + 5 + 2 + 3). Adding 4 to n skips the beam
            // actions: n = 0 reads end_actions[4], the top moment.
            telai::print_member_envelope(
                report(), combinations, value, telai::column_action_labels, 20,
                [&] { print_using(report(), "       ###     ##   ", {frame.column_label(i), j}, Sep::semicolon); },
                [&](std::size_t n) { return (envelope.*end_actions[4 + n].envelope)(i, j); });
        }
    }
    print_empty_lines(report(), 3);
}

}  // namespace mistro
