/*
 * Prints the results of one load case as three tables: floor displacements, beam actions and
 * column actions. The displacements come from a list of records in the load case results, the
 * other two tables from its member actions, with headings and number format taken from the
 * settings. Each table goes frame by frame and from the top floor down, and builds a row from
 * several prints that keep it open until the last one closes it. All of them write to the same
 * report unit, so the order of the calls is the layout of the page.
 */
#include "results_report.h"

#include <string>

#include "report_rows.h"
#include "run/run.h"
#include "core/text.h"

namespace dulik {

using telai::Item;
using telai::print_empty_lines;
using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

namespace {

// The displacement of every floor, in mm, frame by frame from the top floor down.
void print_floor_displacements(const Building& b, const LoadCaseResults& results) {
    print_line(report(), "    SPOSTAMENTO DEGLI IMPALCATI");
    print_line(report());
    print_line(report(), "    telaio    impalcato      spostamento");
    print_line(report(), "                                (mm)");
    // This index runs through the records across all frames, so the loops must keep the order in
    // which the list was filled. With 5 storeys, floor 4 of frame 2 is record 6.
    std::size_t n = 0;
    for (long t = 1; t <= b.frames; ++t) {
        print_line(report());
        for (long i = b.storeys; i >= 1; --i) {
            if (i == b.storeys)
                print_frame_tag(b, t, "     ## !", telai::capitals(axis_letter(b, t)));
            else
                print_text(frame_tag_blanks);
            // The printed floor number comes from the record; i only decides between tag and
            // blanks.
            const FrameFloorDisplacement& floor = results.derived(results.floor_displacements, n++);
            print_using(report(), "        ##          ####.###", {Item(floor.floor), Item(floor.displacement)});
        }
    }
}

// End moments and shears of every span, floor by floor from the top down.
void print_beam_actions(const Building& b, const MemberActions& s, const Settings& settings) {
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    print_line(report());
    print_line(report(), "    telaio campata piano   momento a    momento a    taglio a     taglio a");
    print_line(report(), settings.units.beam_actions_line);
    for (long t = 1; t <= b.frames; ++t) {
        // Span k joins column entries k and k + 1, so the last entry starts no span and a frame
        // with one column prints nothing here.
        for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
            print_line(report());
            for (long i = b.storeys; i >= 1; --i) {
                const bool top = i == b.storeys;
                // The frame tag appears once, on the first row of its first span; the blanks are
                // as wide, 9 characters, and keep the columns aligned.
                if (top && k == b.first_entry(t))
                    print_frame_tag(b, t, "    ### !", axis_letter(b, t));
                else
                    print_text(frame_tag_blanks);
                // The pair of column numbers also fills 9 characters, so the same blanks replace
                // it below the top floor.
                if (top)
                    print_using(report(), " ### -###",
                                {Item(b.column_number(k)), Item(b.column_number(k + 1))},
                                Sep::semicolon);
                else
                    print_text(frame_tag_blanks);
                print_using(report(), "  ##", {Item(i)}, Sep::semicolon);
                print_using(report(), settings.units.action_value,
                            {Item(s.beam_moment_left(k, i)), Item(s.beam_moment_right(k, i)),
                             Item(s.beam_shear_left(k, i)), Item(s.beam_shear_right(k, i))});
            }
        }
    }
}

// End moments, shear and axial force of every column entry, storey by storey from
// the top down.
void print_column_actions(const Building& b, const MemberActions& s, const Settings& settings) {
    print_line(report(), "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    print_line(report());
    print_line(report(), "    telaio pilastro piano   momento      momento       taglio      sforzo");
    print_line(report(), settings.units.column_actions_line);
    for (long t = 1; t <= b.frames; ++t) {
        // Unlike the spans, the last entry is included, so a frame with one column has its rows
        // here.
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
            print_line(report());
            for (long i = b.storeys; i >= 1; --i) {
                const bool top = i == b.storeys;
                if (top && k == b.first_entry(t))
                    print_frame_tag(b, t, "    ### !", axis_letter(b, t));
                else
                    print_text(frame_tag_blanks);
                if (top)
                    print_using(report(), "    ###", {Item(b.column_number(k))}, Sep::semicolon);
                else
                    print_text(std::string(7, ' '));
                // The storey number is printed on every row, as the tag and column number stand
                // only on the top one.
                print_using(report(), "    ##", {Item(i)}, Sep::semicolon);
                // The format is shared with the beam table, so it must suit four values in both.
                print_using(report(), settings.units.action_value,
                            {Item(s.column_moment_top(k, i)), Item(s.column_moment_bottom(k, i)),
                             Item(s.column_shear(k, i)), Item(s.column_axial(k, i))});
            }
        }
    }
}

}  // namespace

void print_results_report(const Building& b, const Settings& settings, const LoadCaseResults& results) {
    print_empty_lines(report(), 5);
    print_line(report(), "    RISULTATI");
    print_empty_lines(report(), 3);
    print_floor_displacements(b, results);
    print_empty_lines(report(), 3);
    print_beam_actions(b, results.actions, settings);
    print_empty_lines(report(), 3);
    print_column_actions(b, results.actions, settings);
    print_line(report());
    print_line(report(), "    L'effettivo  sforzo normale  in ciascun pilastro  si ottiene  sommando");
    print_line(report(), "    il suo peso proprio,  lo scarico dei telai ortogonali  e gli eventuali");
    print_line(report(), "    carichi concentrati.");
    print_empty_lines(report(), 2);
}

}  // namespace dulik
