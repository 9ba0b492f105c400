// Whole runs of KORVEL asked for its drawing sheets: the numbers of the frame
// where its nodes and members are, the true proportions, the diagrams' values as
// the report prints them, the report as a PDF with the sheets in its flow, and
// frames that give little to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "report/console.h"
#include "testing/lines.h"
#include "testing/pdf_text.h"
#include "sheets/plot_render.h"
#include "testing/program_run.h"
#include "sheets/report_pdf.h"
#include "testing/screen_modes.h"
#include "testing/sheet_scale.h"

namespace {

using namespace telai::testing;

class KorvelPlot : public ::testing::Test {
    ScreenModes every_mode{std::nullopt};
};

// The words of a sheet above the band of its title block and scale bar.
std::vector<PdfWord> drawing_words(const std::vector<PdfWord>& words, int page) {
    std::vector<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.page == page && w.bottom < 150) found.push_back(w);
    return found;
}

const char* portal_with_three_conditions =
    "\"PORTALE, TRE CONDIZIONI\"\r\n4 3 0 2\r\n0 0 111\r\n0 3 000\r\n5 3 000\r\n5 0 111\r\n"
    "300000\r\n.30 .40  .30 .60\r\n1 2 1\r\n2 3 2\r\n4 3 1\r\n"
    "1 0\r\n2 10 0 0\r\n"
    "0 1\r\n2 0 -3\r\n"
    "1 1\r\n3 0 -6 2\r\n2 0 -3\r\n";

// Every node number stands by its node and every member number by the middle of
// its member: one offset and the sheet's scale carry the frame's coordinates onto
// the sheet, and the nearest node (member) to each number is its own.
TEST_F(KorvelPlot, NodeAndMemberNumbersStandAtTheirPlaces) {
    const ProgramRun r = run_on_example("korvel", "examples/korvel/telaio_tre_piani.dat", {.args = {"--plot", "t.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto words = drawing_words(pdf_words(r.dir + "/t.pdf"), 1);
    const double s = sheet_scale(pdf_words(r.dir + "/t.pdf"), 1);
    std::vector<std::pair<double, double>> nodes;
    for (double y : {0.0, 3.5, 6.5, 9.5})
        for (double x : {0.0, 5.0, 10.0, 15.0}) nodes.push_back({x, y});
    // The members: columns 1-12 from the bottom, then the beams floor by floor.
    std::vector<std::pair<int, int>> ends;
    for (int i = 1; i <= 12; ++i) ends.push_back({i, i + 4});
    for (int floor : {5, 9, 13})
        for (int i = 0; i < 3; ++i) ends.push_back({floor + i, floor + i + 1});

    auto only = [&](const std::string& text) {
        const auto found = words_equal(words, text);
        EXPECT_EQ(found.size(), 1u) << text;
        return found.empty() ? PdfWord{} : found[0];
    };
    std::vector<PdfWord> node_words, member_words;
    double ox = 0, oy = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        node_words.push_back(only(std::to_string(i + 1)));
        ox += (node_words[i].centre_x() - s * nodes[i].first) / static_cast<double>(nodes.size());
        oy += (node_words[i].centre_y() + s * nodes[i].second) / static_cast<double>(nodes.size());
    }
    auto nearest = [&](double px, double py, const std::vector<std::pair<double, double>>& points) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < points.size(); ++k)
            if (std::hypot(px - ox - s * points[k].first, py - oy + s * points[k].second) <
                std::hypot(px - ox - s * points[best].first, py - oy + s * points[best].second))
                best = k;
        return best;
    };
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nearest(node_words[i].centre_x(), node_words[i].centre_y(), nodes), i) << "node " << i + 1;
    std::vector<std::pair<double, double>> middles;
    for (auto [a, b] : ends)
        middles.push_back({(nodes[a - 1].first + nodes[b - 1].first) / 2, (nodes[a - 1].second + nodes[b - 1].second) / 2});
    for (std::size_t m = 0; m < ends.size(); ++m) {
        const PdfWord w = only("[" + std::to_string(m + 1) + "]");
        EXPECT_EQ(nearest(w.centre_x(), w.centre_y(), middles), m) << "member " << m + 1;
    }
    // The spring constants as the data report prints them.
    const std::string text = pdf_text(r.dir + "/t.pdf", {"-f", "1", "-l", "1"});
    EXPECT_TRUE(contains(text, "k = 8.0000E+03 tm/rad")) << text;
    EXPECT_TRUE(contains(text, "k = 5.0000E+04 t/m")) << text;
}

// The portal, 5 m wide and 3 m high: its columns and its beam and base on the
// sheet of the frame keep 5 : 3 within a pixel.
TEST_F(KorvelPlot, FrameKeepsItsProportionsWithinOnePixel) {
    const ProgramRun r = run_on_example("korvel", "examples/korvel/portale.dat", {.args = {"--plot", "p.png"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const Image img = read_png(r.dir + "/p-1.png");
    const auto [left, right] = outline_edges(img, true);
    const auto [top, bottom] = outline_edges(img, false);
    EXPECT_NEAR(right - left, (bottom - top) * 5 / 3, 1.0);
}

// The moments the report prints for the members, the words of the moment sheet.
std::multiset<std::string> report_moments(const std::vector<std::string>& lines, int condition) {
    std::multiset<std::string> moments;
    long at = -1;
    for (int c = 0; c < condition; ++c) at = find_line(lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE", at + 1);
    for (long i = at + 4; i < static_cast<long>(lines.size()) && !lines[static_cast<std::size_t>(i)].empty(); ++i) {
        std::istringstream row(lines[static_cast<std::size_t>(i)]);
        std::string member, m1, m2;
        row >> member >> m1 >> m2;
        for (const std::string& m : {m1, m2})
            if (m != "0.000" && m != "-0.000") moments.insert(m);
    }
    return moments;
}

// Without loads on the members every value of the moment sheet is an end moment of
// the report, and every end moment of the report is on it.
TEST_F(KorvelPlot, MomentSheetShowsTheReportsEndMoments) {
    const ProgramRun r = run_on_example("korvel", "examples/korvel/telaio_tre_piani.dat", {.args = {"--plot", "t.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto words = pdf_words(r.dir + "/t.pdf");
    // Sheets: the frame, then loads, deflection, moments, shears, axial forces.
    EXPECT_TRUE(contains(pdf_text(r.dir + "/t.pdf", {"-f", "4", "-l", "4"}), "Condizione di carico 1 - momenti flettenti"));
    EXPECT_EQ(figures_on(drawing_words(words, 4)), report_moments(r.report_lines, 1));
}

// Both ends fixed, 12 t/m over 6 m: -qL^2/12 at the ends, qL^2/24 at midspan.
TEST_F(KorvelPlot, FixedEndedBeamShowsTheMomentsOfTheUniformLoad) {
    const ProgramRun r = run_on_data("korvel",
                                     "\"TRAVE INCASTRATA\"\r\n2 1 0 1\r\n0 0 111\r\n6 0 111\r\n300000\r\n.30 .60\r\n"
                                     "1 2 1\r\n0 1\r\n1 0 -12\r\n",
                                     {.args = {"--plot", "t.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(has_line(r.report_lines, "      1       -36.000    -36.000     36.000    -36.000      0.000      0.000"));
    const auto words = drawing_words(pdf_words(r.dir + "/t.pdf"), 4);
    EXPECT_EQ(figures_on(words), (std::multiset<std::string>{"-36.000", "-36.000", "18.000"}));
    // The midspan value below the beam, the end values above it: the tension sides.
    const auto ends = words_equal(words, "-36.000"), middle = words_equal(words, "18.000");
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_NEAR(middle[0].centre_x(), (ends[0].centre_x() + ends[1].centre_x()) / 2, 3);
    EXPECT_GT(middle[0].top, ends[0].bottom);
}

// Three conditions: the report's pages with the frame's sheet after the data and
// five sheets for each condition (loads after its loads, the results after its
// results); every line of the report is there, and the sheets are drawn.
TEST_F(KorvelPlot, PdfReportHoldsTheReportAndTheSheetsOfThreeConditions) {
    const ProgramRun r = run_on_data("korvel", portal_with_three_conditions, {.args = {"--pdf", "r.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string pdf = r.dir + "/r.pdf";
    // Text pages: the data, then for each condition its loads and its results.
    ASSERT_EQ(pdf_page_count(pdf), 1 + 1 + 3 * (1 + 1 + 1 + 4));
    const std::vector<std::string> sheets = {
        "Telaio: nodi, aste, vincoli e sezioni", "Condizione di carico 1 - carichi",
        "Condizione di carico 1 - deformata", "Condizione di carico 1 - momenti flettenti",
        "Condizione di carico 1 - tagli", "Condizione di carico 1 - sforzi normali",
        "Condizione di carico 2 - carichi", "Condizione di carico 2 - deformata"};
    const int pages[] = {2, 4, 6, 7, 8, 9, 11, 13};
    for (std::size_t k = 0; k < sheets.size(); ++k)
        EXPECT_TRUE(contains(pdf_text(pdf, {"-f", std::to_string(pages[k]), "-l", std::to_string(pages[k])}), sheets[k]))
            << sheets[k];
    EXPECT_TRUE(contains(pdf_text(pdf, {"-f", "23", "-l", "23"}), "Condizione di carico 3 - sforzi normali"));

    std::vector<std::string> utf8;
    for (const std::string& l : r.report_lines) utf8.push_back(telai::cp437_to_utf8(l));
    const double pitch = telai::text_sheet(r.report_lines).em * telai::plot::text_advance("0", telai::plot::Face::mono) *
                         telai::plot::points_per_mm;
    EXPECT_EQ(first_line_not_shown(pdf, utf8, pitch), "");
    for (int page : {1, 2, 6, 7, 23}) EXPECT_GT(inked_share(render_pdf_page(pdf, page)), 0.005) << page;
}

// Frames that give little to draw: each run finishes with its sheets written.
TEST_F(KorvelPlot, DegenerateFramesDraw) {
    const struct {
        const char* what;
        const char* data;
        int sheets;
    } cases[] = {
        {"un nodo", "\"UN NODO\"\r\n1 0 0 1\r\n0 0 111\r\n300000\r\n.30 .60\r\n0 0\r\n", 6},
        {"nodi allineati", "\"TRAVE CONTINUA\"\r\n3 2 0 1\r\n0 0 110\r\n4 0 010\r\n9 0 010\r\n300000\r\n.30 .60\r\n"
                           "1 2 1\r\n2 3 1\r\n0 2\r\n1 0 -2\r\n2 0 -2\r\n", 6},
        {"carichi nulli", "\"PORTALE SCARICO\"\r\n4 3 0 1\r\n0 0 111\r\n0 3 000\r\n5 3 000\r\n5 0 111\r\n300000\r\n"
                          ".30 .60\r\n1 2 1\r\n2 3 1\r\n4 3 1\r\n0 0\r\n", 6},
        {"spostamenti nulli", "\"TUTTO VINCOLATO\"\r\n2 1 0 1\r\n0 0 111\r\n4 0 111\r\n300000\r\n.30 .60\r\n"
                              "1 2 1\r\n1 0\r\n2 5 0 0\r\n", 6},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_on_data("korvel", c.data, {.args = {"--plot", "d.pdf", "--pdf", "r.pdf"}});
        EXPECT_EQ(r.status, 0) << c.what << r.console;
        EXPECT_EQ(pdf_page_count(r.dir + "/d.pdf"), c.sheets) << c.what;
        EXPECT_GT(pdf_page_count(r.dir + "/r.pdf"), c.sheets) << c.what;
    }
    const ProgramRun fixed = run_on_data("korvel", cases[3].data, {.args = {"--plot", "d.pdf"}});
    EXPECT_TRUE(contains(pdf_text(fixed.dir + "/d.pdf", {"-f", "3", "-l", "3"}), "Spostamenti nulli"));
}

}  // namespace
