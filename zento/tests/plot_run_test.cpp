// Whole runs of ZENTO asked for its drawing sheets: what they show, read back
// from the PDF and the PNG, and the files a run with several plans writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "testing/lines.h"
#include "testing/pdf_text.h"
#include "testing/program_run.h"
#include "testing/screen_modes.h"
#include "testing/sheet_scale.h"

namespace {

using namespace telai::testing;

class ZentoPlot : public ::testing::Test {
    ScreenModes every_mode{std::nullopt};
};

// The words above the title block's band.
std::vector<PdfWord> drawing_words(const std::vector<PdfWord>& words, const std::string& text, int page) {
    std::vector<PdfWord> found;
    for (const PdfWord& w : words_equal(words, text, page))
        if (w.bottom < 160) found.push_back(w);
    return found;
}

// The vertex numbers stand beside their vertices: one offset and the sheet's
// scale, y upward, carry every vertex to its number within a label's size.
TEST_F(ZentoPlot, VertexNumbersAndCentroidStandWhereThePlanPutsThem) {
    const ProgramRun r = run_on_example("zento", "examples/zento/pianta_a_L.dat", {.args = {"--plot", "p.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto words = pdf_words(r.dir + "/p.pdf");
    const double s = sheet_scale(words, 1);
    const double vertices[6][2] = {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}};
    std::vector<PdfWord> numbers;
    double ox = 0, oy = 0;
    for (int i = 0; i < 6; ++i) {
        const auto found = drawing_words(words, std::to_string(i + 1), 1);
        ASSERT_EQ(found.size(), 1u) << "vertex " << i + 1;
        numbers.push_back(found[0]);
        ox += (found[0].centre_x() - s * vertices[i][0]) / 6;
        oy += (found[0].centre_y() + s * vertices[i][1]) / 6;
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(numbers[i].centre_x(), ox + s * vertices[i][0], 6) << "vertex " << i + 1;
        EXPECT_NEAR(numbers[i].centre_y(), oy - s * vertices[i][1], 6) << "vertex " << i + 1;
    }
    // The centroid (7/3, 11/6) with the report's figures beside it; the extents.
    const auto g = drawing_words(words, "G", 1);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_NEAR(g[0].centre_x(), ox + s * 7 / 3, 8);
    EXPECT_NEAR(g[0].centre_y(), oy - s * 11 / 6, 8);
    for (const char* figure : {"2.33", "1.83", "6.00", "5.00", "2.20"})
        EXPECT_FALSE(words_equal(words, figure, 1).empty()) << figure;
}

TEST_F(ZentoPlot, RectangleKeepsItsProportionsWithinOnePixel) {
    const ProgramRun r = run_on_example("zento", "examples/zento/rettangolo_4x3.dat", {.args = {"--plot", "r.png"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const Image img = read_png(r.dir + "/r.png");
    const auto [left, right] = outline_edges(img, true);
    const auto [top, bottom] = outline_edges(img, false);
    EXPECT_NEAR(right - left, (bottom - top) * 4 / 3, 1.0);
}

// Two plans: two sheets, an SVG each, and in the PDF each after its plan's lines.
TEST_F(ZentoPlot, EachPlanHasItsSheetAfterItsReport) {
    const ProgramRun r = run_on_example("zento", "examples/zento/pianta_edificio.dat",
                                        {.args = {"--plot", "pianta.svg", "--pdf", "relazione.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(std::filesystem::exists(r.dir + "/pianta-1.svg"));
    EXPECT_TRUE(std::filesystem::exists(r.dir + "/pianta-2.svg"));
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/pianta-3.svg"));
    const auto words = pdf_words(r.dir + "/relazione.pdf");
    EXPECT_EQ(pdf_page_count(r.dir + "/relazione.pdf"), 4);
    EXPECT_FALSE(words_equal(words, "318.00", 1).empty());   // "Area = 318.00 m2"
    EXPECT_FALSE(words_equal(words, "Pianta", 2).empty());
    EXPECT_FALSE(words_equal(words, "162.00", 3).empty());
    EXPECT_FALSE(words_equal(words, "Pianta", 4).empty());
}

// No report unit: the PDF holds the sheets alone.
TEST_F(ZentoPlot, WithoutAReportUnitThePdfHoldsTheSheets) {
    const ProgramRun r = run_on_example("zento", "examples/zento/pianta_edificio.dat",
                                        {.args = {"--pdf", "relazione.pdf"}, .unit = "CON"});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(pdf_page_count(r.dir + "/relazione.pdf"), 2);
}

TEST_F(ZentoPlot, PlanOfThreeVerticesDraws) {
    const ProgramRun r = run_on_data("zento", "3\r\n0,0\r\n5,0\r\n0,2\r\n", {.args = {"--plot", "t.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto words = pdf_words(r.dir + "/t.pdf");
    for (const char* n : {"1", "2", "3"}) EXPECT_EQ(drawing_words(words, n, 1).size(), 1u) << n;
}

}  // namespace
