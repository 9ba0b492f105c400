/*
 * Lays out one load case in the report as three tables, each running from the top storey down. The
 * values come ready from the frame data and the results; the only arithmetic here turns storey
 * numbers into indices. Unit names and decimals come from the settings, so the templates and
 * headings are put together at run time. A beam or column row takes two prints, the first leaving
 * the line open for the second.
 */
#include "results_report.h"

#include <string>

#include "report_fields.h"
#include "run/run.h"

namespace mistro {

using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

// With a storey count of zero or less no storey loop runs, and the headings stand without rows.
void print_results(const FrameData& frame, const Settings& settings, const LoadCaseResults& results) {
    const MemberActions& a = results.actions;
    const UnitLabels& u = settings.units;
    // Holds a single figure of 13 positions, which serves for each of the four values of a row.
    // With two decimals it is three blanks, ######.## and one blank.
    const std::string value = "   " + figure(9, u.force_decimals) + " ";
    const std::string force = "(" + u.force + ")";
    const std::string moment = "(" + u.moment + ")";
    const long ns = frame.storey_count;

    print_empty_lines(report(), 5);
    print_line(report(), "    RISULTATI");
    print_empty_lines(report(), 3);

    print_line(report(), "    SPOSTAMENTO DEGLI IMPALCATI");
    print_line(report());
    print_line(report(), "    impalcato      spostamento");
    print_line(report(), "                       (mm)");
    print_line(report());
    for (long j = ns; j >= 1; --j) {
        // The displacements are kept from the top floor down, counted from 0: with three storeys,
        // j = 3 reads entry 0 and j = 1 reads entry 2.
        const auto n = static_cast<std::size_t>(ns - j);
        const FloorDisplacement& floor = results.derived(results.floor_displacements, n);
        print_using(report(), "       ##          ####.###", {floor.floor, floor.displacement});
    }

    print_empty_lines(report(), 3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    print_line(report());
    print_line(report(), "     campata  piano    momento a    momento a    taglio a     taglio a");
    // "sinistra (tm) destra (tm) sinistra (t)  destra (t)", in SI "sinistra(kNm) ...".
    print_line(report(), std::string(21, ' ') + "sinistra" + right_aligned(moment, 5) + " destra" +
                             right_aligned(moment, 5) + " sinistra" + right_aligned(force, 4) + "  destra" +
                             right_aligned(force, 4));
    for (long i = 1; i <= frame.span_count(); ++i) {
        print_line(report());
        for (long j = ns; j >= 1; --j) {
            // Span i lies between columns i and i + 1. This template and the one for the columns
            // both take 17 positions, so the four figures start at the same place in both tables.
            print_using(report(), "    ### -###   ##", {frame.column_label(i), frame.column_label(i + 1), j},
                        Sep::semicolon);
            print_using(report(), value,
                        {a.beam_moment_left(i, j), a.beam_moment_right(i, j), a.beam_shear_left(i, j),
                         a.beam_shear_right(i, j)});
        }
    }

    print_empty_lines(report(), 3);
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    print_line(report());
    print_line(report(), "     pilastro piano    momento      momento       taglio      sforzo");
    // "sup.  (tm)   inf.  (tm)       (t)    normale (t)", in SI "sup. (kNm) ...".
    print_line(report(), std::string(22, ' ') + "sup." + right_aligned(moment, 6) + "   inf." +
                             right_aligned(moment, 6) + right_aligned(force, 10) + "    normale" +
                             right_aligned(force, 4));
    for (long i = 1; i <= frame.column_count; ++i) {
        print_line(report());
        for (long j = ns; j >= 1; --j) {
            print_using(report(), "       ###     ##", {frame.column_label(i), j}, Sep::semicolon);
            print_using(report(), value,
                        {a.column_moment_top(i, j), a.column_moment_bottom(i, j), a.column_shear(i, j),
                         a.column_axial_force(i, j)});
        }
    }
    print_empty_lines(report(), 3);
}

}  // namespace mistro
