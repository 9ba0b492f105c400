/*
 * Prints one table for a load case, with a block of rows for each frame. Two sources are walked
 * together: the shears, looked up by frame and storey number, and the derived rows of drift and
 * stiffness, read one after another. Both loops must therefore keep the order in which those rows
 * are stored.
 */
#include "storey_stiffness_report.h"

#include <string>

#include "report_fields.h"
#include "run/run.h"

namespace mistro {

using telai::print_line;
using telai::print_using;
using telai::report;
using telai::Sep;

void print_storey_stiffness(const FrameData& frame, const Settings& settings, const Frames& frames,
                            const LoadCaseResults& results) {
    const UnitLabels& u = settings.units;
    const long ns = frame.storey_count;
    // Checked before the first heading, so that none of this table has been printed when the
    // shears are not known.
    if (!results.frame_shears_known) results.stop_here();

    print_line(report(), "    RIGIDEZZE DEI TELAI:");
    print_line(report());
    print_line(report(), "    telaio  piano       " + left_aligned("Taglio (" + u.force + ")", 15) +
                             "Spost.rel. (mm)     Rigidezza (" + u.stiffness + ")");
    print_line(report());
    const std::string shear = figure(9, u.force_decimals) + "          ";
    const std::string first_row = "      ##     ##        " + shear;
    const std::string other_row = "             ##        " + shear;
    const std::string tail = "###.###             " + figure(8, u.stiffness_decimals);
    // Runs on from frame to frame and is not reset: with three storeys, the top storey of frame 2
    // is entry 3.
    std::size_t n = 0;
    for (long t = 1; t <= frames.frame_count; ++t) {
        for (long j = ns; j >= 1; --j) {
            const float frame_shear = results.frame_shears.frame_shear(t, j);
            // The frame number stands only on its top storey; the other template has blanks in its
            // place.
            if (j == ns)
                print_using(report(), first_row, {t, j, frame_shear}, Sep::semicolon);
            else
                print_using(report(), other_row, {j, frame_shear}, Sep::semicolon);
            const FrameStoreyStiffness& row = results.derived(results.storey_stiffness, n++);
            if (row.stiffness) {
                print_using(report(), tail, {row.drift, *row.stiffness});
            } else {
                // No drift, no stiffness: a dash where the ratio would stand.
                print_using(report(), tail, {row.drift}, Sep::semicolon);
                // Seven blanks and the dash fill the eight positions of the stiffness figure, and
                // this print ends the row.
                print_line(report(), "       -");
            }
        }
        print_line(report());
    }
    print_line(report());
    print_line(report());
}

}  // namespace mistro
