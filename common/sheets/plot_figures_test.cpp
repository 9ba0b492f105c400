/*
 * Checks that a value written through a report template comes out with the report's digits and its
 * unit but not its alignment blanks, and that a missing field gives empty text.
 */
#include "sheets/plot_figures.h"

#include <gtest/gtest.h>

namespace {

using namespace telai::plot;

TEST(ReportFigure, TheFieldsDigitsWithoutTheBlanksThatAlignThem) {
    const struct {
        const char* tmpl;
        float value;
        int field;
        const char* figure;
        const char* with_unit;
    } cases[] = {
        {"    F =###.## t", 40.75f, 1, "40.75", "40.75 t"},
        {"    F =####.# kN", 12.6f, 1, "12.6", "12.6 kN"},
        {"piano ##    W =####.## t", 300.0f, 2, "300.00", "300.00 t"},
        {"####.##", -0.27f, 1, "-0.27", "-0.27"},
        {"##.##", 0.125f, 1, "0.13", "0.13"},            // half away from zero, as the report
        {"##.##", 12345.0f, 1, "%12345.00", "%12345.00"},  // the report's mark of a full field
        {"h =###.## m", 4.0f, 2, "", ""},                 // no second field
    };
    // Both functions run on the same row, and the template is printed on failure to tell which row
    // broke.
    for (const auto& c : cases) {
        EXPECT_EQ(report_figure(c.tmpl, c.value, c.field), c.figure) << c.tmpl;
        EXPECT_EQ(report_figure_with_unit(c.tmpl, c.value, c.field), c.with_unit) << c.tmpl;
    }
}

// Blanks alone give an empty text because tidy writes a blank it has met just before a later
// character.
TEST(ReportFigure, TidyTakesTheOuterBlanksAndJoinsTheInnerOnes) {
    EXPECT_EQ(tidy("  piano  4    W = 300.00 t  "), "piano 4 W = 300.00 t");
    EXPECT_EQ(tidy("   "), "");
}

}  // namespace
