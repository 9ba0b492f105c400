// Whole runs of DURAZ asked for its drawing sheet: the storey forces at the floor
// levels, the storey shears, the units of the report, a building of one storey.
#include <gtest/gtest.h>

#include <algorithm>

#include "testing/pdf_text.h"
#include "testing/program_run.h"
#include "testing/sheet_scale.h"

namespace {

using namespace telai::testing;

// The leftmost word `text` of the sheet: the forces stand left of the building,
// the shears right of it.
PdfWord leftmost(const std::vector<PdfWord>& words, const std::string& text) {
    const auto found = words_equal(words, text, 2);
    EXPECT_FALSE(found.empty()) << text;
    if (found.empty()) return {};
    return *std::min_element(found.begin(), found.end(),
                             [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
}

// Floors at 4.0, 7.2, 10.4 and 13.6 m: the force labels of the report's figures,
// each beside its floor, one storey height of 3.2 m apart at the sheet's scale;
// the shears the sums of the forces above, from the top down.
TEST(DurazPlot, ForcesAtTheFloorLevelsAndShearsAsTheirSums) {
    const ProgramRun r = run_on_example("duraz", "examples/duraz/quattro_piani.dat", {.args = {"--pdf", "f.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(pdf_page_count(r.dir + "/f.pdf"), 2);
    const auto words = pdf_words(r.dir + "/f.pdf");
    const double s = sheet_scale(words);
    const PdfWord f1 = leftmost(words, "16.78"), f2 = leftmost(words, "27.32"), f3 = leftmost(words, "39.47"),
                  f4 = leftmost(words, "40.75");
    EXPECT_NEAR(f1.centre_y() - f2.centre_y(), 3.2 * s, 0.5);
    EXPECT_NEAR(f2.centre_y() - f3.centre_y(), 3.2 * s, 0.5);
    EXPECT_NEAR(f3.centre_y() - f4.centre_y(), 3.2 * s, 0.5);
    for (const char* shear : {"80.22", "107.54", "124.32"}) {
        const auto v = words_equal(words, shear, 2);
        ASSERT_EQ(v.size(), 1u) << shear;
        EXPECT_GT(v[0].left, f1.right) << shear;
    }
}

TEST(DurazPlot, SiLabelsTakeTheReportsUnitsAndDecimals) {
    const ProgramRun r = run_on_data("duraz", "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n",
                                     {.args = {"/SI", "--plot", "f.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string text = pdf_text(r.dir + "/f.pdf");
    EXPECT_NE(text.find("F = 12.6 kN"), std::string::npos) << text;
    EXPECT_NE(text.find("V = 25.2 kN"), std::string::npos) << text;
    EXPECT_NE(text.find("W = 100.0 kN"), std::string::npos) << text;
}

// One storey under zero factors: no arrow to draw, the zero figures still shown.
TEST(DurazPlot, OneStoreyWithZeroForceDraws) {
    const ProgramRun r = run_on_data("duraz", "1\r\n0, 1, 1, 1, 1\r\n3.5\r\n200\r\n", {.args = {"--plot", "f.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string text = pdf_text(r.dir + "/f.pdf");
    EXPECT_NE(text.find("F = 0.00 t"), std::string::npos) << text;
    EXPECT_NE(text.find("V = 0.00 t"), std::string::npos) << text;
    EXPECT_NE(text.find("h = 3.50 m"), std::string::npos) << text;
}

}  // namespace
