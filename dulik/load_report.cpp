/*
 * Prints the loads of one load case to the shared report as fixed-width tables, storeys from the
 * top down. The presence flags of the load case choose the tables. Beam loads and node moments
 * share one frame-by-frame printer and differ in heads, unit, kind of row and source table; floor
 * forces have a printer of their own. Building, settings and loads are only read.
 */
#include "load_report.h"

#include <string>

#include "report_rows.h"
#include "run/run.h"

namespace dulik {

using telai::Item;
using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

namespace {

// One load table, frame by frame: a row per span (its two column numbers) or per
// column entry, holding the value of each storey from the top down, folded after
// four storeys.
void print_frame_load_table(const Building& b, const Settings& settings, const char* heading,
                            const char* head_first, const char* head_group, const std::string& unit,
                            MemberRows rows, const telai::Table2<float>& values) {
    // One row holds at most four storeys, so the head repeats no more than that: with six storeys
    // it has four groups, and storeys 2 and 1 go on a folded line.
    const long g = b.storeys <= 4 ? b.storeys : 4;
    print_empty_lines(report(), 3);
    print_line(report(), heading);
    print_line(report());
    // The 20 blanks match the width of both head_first texts, so each unit stands under its own
    // group.
    std::string head = head_first, unit_line(20, ' ');
    for (long j = 0; j < g; ++j) {
        head += head_group;
        unit_line += unit;
    }
    print_line(report(), head);
    print_line(report(), unit_line);
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        // With offset 4 and three columns the entries are 5 to 7: column rows use all three, span
        // rows stop at 6, which keeps k + 1 inside the frame.
        for (long k = b.first_entry(t); k <= b.last_row(t, rows); ++k) {
            if (k == b.first_entry(t))
                print_frame_tag(b, t, "     ## !", axis_letter(b, t));
            else
                print_text(frame_tag_blanks);
            if (rows == MemberRows::spans)
                print_using(report(), "  ### -### ",
                            {Item(b.column_number(k)), Item(b.column_number(k + 1))}, Sep::semicolon);
            else
                print_using(report(), "     ###   ", {Item(b.column_number(k))}, Sep::semicolon);
            for (long i = b.storeys; i >= 1; --i) {
                fold_storey_groups(b, i, 4, 20);
                print_using(report(), settings.units.load_value, {Item(i), Item(values(k, i))},
                            Sep::semicolon);
            }
            // Ends the row that the semicolon separators above kept open.
            print_line(report());
        }
    }
}

void print_floor_forces(const Building& b, const Settings& settings, const LoadCase& lc) {
    print_empty_lines(report(), 3);
    print_line(report(), "    DURAZ ORIZZONTALI");
    print_line(report());
    print_line(report(), "    piano       x           y          Fx          Fy           M");
    print_line(report(), settings.units.floor_forces_line);
    print_line(report());
    for (long i = b.storeys; i >= 1; --i) {
        // Coordinates are in metres in both unit systems, hence the fixed template here.
        print_using(report(), "     ##     ####.##     ####.##",
                    {Item(i), Item(lc.floor_point_x(i)), Item(lc.floor_point_y(i))}, Sep::semicolon);
        // The one-field template serves all three values in turn.
        print_using(report(), settings.units.floor_force_values,
                    {Item(lc.floor_fx(i)), Item(lc.floor_fy(i)), Item(lc.floor_moment(i))});
    }
}

}  // namespace

void print_load_report(const Building& b, const Settings& settings, const LoadCase& lc) {
    print_empty_lines(report(), 5);
    print_line(report(), "    CARICHI");
    // The flag decides, not the values: a group read as all zeros is still printed.
    if (lc.beam_loads_present)
        print_frame_load_table(b, settings, "    CARICHI VERTICALI", "    telaio   campata",
                               "  piano  carico", settings.units.beam_load, MemberRows::spans,
                               lc.beam_load);
    if (lc.node_moments_present)
        print_frame_load_table(b, settings, "    MOMENTI NEI NODI ", "    telaio  pilastro",
                               "  piano momento", settings.units.node_moment, MemberRows::columns,
                               lc.node_moment);
    if (lc.floor_forces_present) print_floor_forces(b, settings, lc);
}

}  // namespace dulik
