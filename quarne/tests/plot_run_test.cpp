// Whole runs of QUARNE asked for its drawing sheets: two per storey after the
// storey's report, the frames' shares where the frames are, a run that stops.
#include <gtest/gtest.h>

#include "report/console.h"
#include "testing/pdf_text.h"
#include "sheets/plot_render.h"
#include "testing/program_run.h"
#include "sheets/report_pdf.h"
#include "testing/sheet_scale.h"

namespace {

using namespace telai::testing;

PdfWord only(const std::vector<PdfWord>& words, const std::string& text, int page) {
    const auto found = words_equal(words, text, page);
    EXPECT_EQ(found.size(), 1u) << text << " on page " << page;
    return found.empty() ? PdfWord{} : found[0];
}

// Four storeys, each report shorter than a sheet: its page, then its two sheets.
// The report written in UTF-8 gives the same letters as in code page 437.
TEST(QuarnePlot, EachStoreyIsFollowedByItsTwoSheets) {
    const ProgramRun r = run_on_example("quarne", "examples/quarne/quattro_piani.dat",
                                        {.args = {"--utf8", "--pdf", "q.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(pdf_page_count(r.dir + "/q.pdf"), 12);
    const auto words = pdf_words(r.dir + "/q.pdf");
    for (int storey = 4; storey >= 1; --storey) {
        const int first = 1 + 3 * (4 - storey);
        EXPECT_FALSE(words_equal(words, "PIANO", first).empty()) << storey;
        EXPECT_FALSE(words_equal(words, "Piano", first + 1).empty()) << storey;
        EXPECT_FALSE(words_equal(words, "Piano", first + 2).empty()) << storey;
    }
    EXPECT_NE(pdf_text(r.dir + "/q.pdf", {"-f", "3", "-l", "3"}).find("Piano 4 - taglio in direzione y"),
              std::string::npos);
    EXPECT_NE(pdf_text(r.dir + "/q.pdf", {"-f", "1", "-l", "1"}).find("eccentricit\xC3\xA0 :"), std::string::npos);
}

// Every line of the report file, as the file has it, in the PDF.
TEST(QuarnePlot, PdfHoldsEveryLineOfTheReport) {
    const ProgramRun r = run_on_example("quarne", "examples/quarne/quattro_piani.dat", {.args = {"--pdf", "q.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    std::vector<std::string> utf8;
    for (const std::string& l : r.report_lines) utf8.push_back(telai::cp437_to_utf8(l));
    const double pitch = telai::text_sheet(r.report_lines).em * telai::plot::text_advance("0", telai::plot::Face::mono) *
                         telai::plot::points_per_mm;
    EXPECT_EQ(first_line_not_shown(r.dir + "/q.pdf", utf8, pitch), "");
}

// The top storey under the shear along x: each frame's share of the report at its
// frame, the frames parallel to x at ordinates 0, 5, 9, 14, those parallel to y
// at the same abscissas, on the sheet's scale.
TEST(QuarnePlot, FrameSharesStandAtTheirFrames) {
    const ProgramRun r = run_on_example("quarne", "examples/quarne/quattro_piani.dat", {.args = {"--plot", "q.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto words = pdf_words(r.dir + "/q.pdf");
    const double s = sheet_scale(words, 1);
    const double positions[4] = {0, 5, 9, 14};
    const char* x_shares[4] = {"9.25", "9.92", "10.46", "11.13"};
    const char* y_shares[4] = {"0.94", "0.27", "-0.27", "-0.94"};
    const PdfWord x_first = only(words, x_shares[0], 1), y_first = only(words, y_shares[0], 1);
    for (int k = 1; k < 4; ++k) {
        const PdfWord xw = only(words, x_shares[k], 1), yw = only(words, y_shares[k], 1);
        EXPECT_NEAR(x_first.centre_y() - xw.centre_y(), s * positions[k], 1.0) << x_shares[k];
        EXPECT_NEAR(xw.centre_x(), x_first.centre_x(), 1.5) << x_shares[k];
        EXPECT_NEAR(yw.left - y_first.left, s * positions[k], 1.0) << y_shares[k];
        EXPECT_NEAR(yw.centre_y(), y_first.centre_y(), 0.5) << y_shares[k];
    }
}

// The top storey is reported, the one below has no stiffness: the stop keeps
// the top storey's page and sheets in the PDF.
TEST(QuarnePlot, StopKeepsTheStoreysReportedBeforeIt) {
    const ProgramRun r = run_on_data("quarne",
                                     "2, 2, 2\r\n0, 10\r\n0, 20\r\n100, 100\r\n100, 100\r\n50, 10, 6\r\n"
                                     "0, 0\r\n0, 0\r\n50, 10, 6\r\n",
                                     {.args = {"--pdf", "q.pdf"}});
    EXPECT_EQ(r.status, 2) << r.console;
    EXPECT_EQ(pdf_page_count(r.dir + "/q.pdf"), 3);
    const std::string text = pdf_text(r.dir + "/q.pdf");
    EXPECT_NE(text.find("Piano 2 - taglio in direzione x"), std::string::npos) << text;
    EXPECT_EQ(text.find("Piano 1"), std::string::npos) << text;
}

// A force at the stiffness centre: no torque, no share for the cross frames.
TEST(QuarnePlot, ForceAtTheCentreDrawsWithoutTorque) {
    const ProgramRun r = run_on_example("quarne", "examples/quarne/simmetrico_forza_al_centro.dat",
                                        {.args = {"--plot", "q.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string text = pdf_text(r.dir + "/q.pdf");
    EXPECT_NE(text.find("M = 0.00 tm"), std::string::npos) << text;
    EXPECT_NE(text.find("ex = 0.00 m"), std::string::npos) << text;
}

}  // namespace
