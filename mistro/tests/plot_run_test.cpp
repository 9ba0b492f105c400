// Whole runs of MISTRO asked for its drawing sheets: the column lines where the
// spans put them, the diagrams' values as the report prints them, the sheets in
// the flow of the report as a PDF, and frames that give little to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "mistro_runs.h"
#include "testing/pdf_text.h"
#include "testing/sheet_scale.h"

namespace {

using namespace mistro::testing;
using telai::testing::pdf_page_count;
using telai::testing::pdf_text;
using telai::testing::pdf_words;
using telai::testing::PdfWord;
using telai::testing::sheet_scale;
using telai::testing::words_equal;

std::vector<PdfWord> drawing_words(const std::vector<PdfWord>& words, int page) {
    std::vector<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.page == page && w.bottom < 150) found.push_back(w);
    return found;
}

// Two frames side by side: each column label under its column line, at the
// abscissas the spans 4.50, 4.50, 6.00, 5.00, 5.00 give; the span without beams
// draws no beam.
TEST(MistroPlot, ColumnLabelsStandUnderTheirColumnLines) {
    const ProgramRun r = run_example("due_telai.dat", {"--plot", "t.pdf"});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto all = pdf_words(r.dir + "/t.pdf");
    const auto words = drawing_words(all, 1);
    const double s = sheet_scale(all, 1);
    const char* labels[] = {"11", "12", "13", "21", "22", "23"};
    const double x[] = {0, 4.5, 9, 15, 20, 25};
    std::vector<PdfWord> found;
    for (const char* l : labels) {
        const auto w = words_equal(words, l);
        ASSERT_EQ(w.size(), 1u) << l;
        found.push_back(w[0]);
    }
    for (std::size_t k = 1; k < found.size(); ++k) {
        EXPECT_NEAR(found[k].centre_x() - found[0].centre_x(), s * x[k], 1.0) << labels[k];
        EXPECT_NEAR(found[k].centre_y(), found[0].centre_y(), 0.5) << labels[k];
    }
    // Four beams on each floor; the sections named on the members.
    std::size_t beams = 0;
    for (const PdfWord& w : words) beams += w.text == "S1";
    EXPECT_EQ(beams, 8u);
    EXPECT_TRUE(contains(pdf_text(r.dir + "/t.pdf", {"-f", "1", "-l", "1"}), "impalcato 2"));
}

// The moments of a report table: from the first value column, two of each row.
std::multiset<std::string> reported_moments(const std::vector<std::string>& lines, const std::string& heading,
                                            long from) {
    std::multiset<std::string> moments;
    const long at = find_line(lines, heading, from);
    for (long i = at + 4; i < static_cast<long>(lines.size()); ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i)];
        if (l.size() < 17) {
            if (l.empty() && i + 1 < static_cast<long>(lines.size()) && lines[static_cast<std::size_t>(i + 1)].empty()) break;
            continue;
        }
        for (std::size_t k = 0; k < 2; ++k) {
            std::string v = l.substr(17 + 13 * k, 13);
            v.erase(0, v.find_first_not_of(' '));
            v.erase(v.find_last_not_of(' ') + 1);
            if (v != "0.00" && v != "-0.00") moments.insert(v);
        }
    }
    return moments;
}

// The floor forces of the second load case, without beam loads: every value of its
// moment sheet is an end moment of the report's beams and columns, and all are there.
TEST(MistroPlot, MomentSheetShowsTheReportsEndMoments) {
    const ProgramRun r = run_example("telaio_tre_campate.dat", {"--plot", "t.pdf"});
    ASSERT_EQ(r.status, 0) << r.console;
    // The frame; then loads, deflection, moments, shears, axial forces per case.
    EXPECT_TRUE(contains(pdf_text(r.dir + "/t.pdf", {"-f", "9", "-l", "9"}), "Condizione di carico 2 - momenti flettenti"));
    const long second = find_line(r.report_lines, "    RISULTATI", find_line(r.report_lines, "    RISULTATI") + 1);
    std::multiset<std::string> expected =
        reported_moments(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI", second);
    const auto columns = reported_moments(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI", second);
    expected.insert(columns.begin(), columns.end());
    EXPECT_EQ(expected.size(), 2u * (12 + 16));
    EXPECT_EQ(figures_on(drawing_words(pdf_words(r.dir + "/t.pdf"), 9)), expected);
}

// A beam fixed at both ends by stiff columns and loaded by 12 t/m over 6 m shows the
// report's end moments and, at midspan, the moment of the load less them.
TEST(MistroPlot, BeamUnderUniformLoadShowsItsSpanMoment) {
    const ProgramRun r = run_mistro(dat({"\"TRAVE\" 1 2", "1 2 0", "3.00", "6.00", "300000", "0.30 0.60", "2.00 2.00",
                                         "1", "2 2", "1 0 0", "12"}),
                                    {"--plot", "t.pdf"});
    ASSERT_EQ(r.status, 0) << r.console;
    const long at = find_line(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    const std::string row = r.report_lines[static_cast<std::size_t>(at + 5)];
    const float left = std::stof(row.substr(17, 13)), right = std::stof(row.substr(30, 13));
    EXPECT_LT(left, -30);   // nearly -qL^2/12 = -36
    // The sheet's values less those of the columns: the beam's two ends and the
    // largest in its span.
    std::multiset<std::string> figures = figures_on(drawing_words(pdf_words(r.dir + "/t.pdf"), 4));
    for (const std::string& c : reported_moments(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI", 0))
    {
        const auto at_column = figures.find(c);
        ASSERT_NE(at_column, figures.end()) << c;
        figures.erase(at_column);
    }
    std::vector<float> beam;
    for (const std::string& f : figures) beam.push_back(std::stof(f));
    ASSERT_EQ(beam.size(), 3u);
    std::sort(beam.begin(), beam.end());
    EXPECT_FLOAT_EQ(beam[0], std::min(left, right));
    EXPECT_FLOAT_EQ(beam[1], std::max(left, right));
    EXPECT_NEAR(beam[2], 12.0 * 36 / 8 + (left + right) / 2, 0.011);
}

// The report as a PDF: the frame's sheet after the data, each case's sheet of loads
// after its loads and the four sheets of its results after them.
TEST(MistroPlot, SheetsFollowTheirPartsOfTheReport) {
    const ProgramRun r = run_example("portale.dat", {"--pdf", "r.pdf"});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string pdf = r.dir + "/r.pdf";
    EXPECT_EQ(pdf_page_count(pdf), 1 + 1 + 1 + 1 + 1 + 4);
    EXPECT_TRUE(contains(pdf_text(pdf, {"-f", "1", "-l", "1"}), "ALTEZZA DEI PIANI"));
    EXPECT_TRUE(contains(pdf_text(pdf, {"-f", "2", "-l", "2"}), "Telaio: pilastri, impalcati, sezioni"));
    EXPECT_TRUE(contains(pdf_text(pdf, {"-f", "3", "-l", "3"}), "CARICHI VERTICALI"));
    EXPECT_TRUE(contains(pdf_text(pdf, {"-f", "4", "-l", "4"}), "Condizione di carico 1 - carichi"));
    EXPECT_TRUE(contains(pdf_text(pdf, {"-f", "5", "-l", "5"}), "RISULTATI"));
    EXPECT_TRUE(contains(pdf_text(pdf, {"-f", "9", "-l", "9"}), "Condizione di carico 1 - sforzi normali"));
}

// Frames that give little to draw: one column line, no loads at all.
TEST(MistroPlot, DegenerateFramesDraw) {
    const struct {
        const char* what;
        std::string data;
        int sheets;
    } cases[] = {
        {"un pilastro", dat({"\"MENSOLA\" 1 1", "1 0", "3.00", "300000", "0.30 0.30", "1", "0 0 1", "5"}), 6},
        {"carichi nulli",
         dat({"\"SCARICO\" 1 1", "1 2 0", "3.00", "5.00", "300000", "0.30 0.30", "1", "1 1", "0 0 1", "0"}), 6},
        // Two storeys and no column read: the storeys' dimensions stand on the
        // place of a first column.
        {"nessun pilastro", dat({"\"P\" 2  2,,,,,,,,, ", "."}), 1},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_mistro(c.data, {"--plot", "d.pdf", "--pdf", "r.pdf"});
        EXPECT_EQ(r.status, 0) << c.what << r.console;
        EXPECT_EQ(pdf_page_count(r.dir + "/d.pdf"), c.sheets) << c.what;
        EXPECT_GT(pdf_page_count(r.dir + "/r.pdf"), c.sheets) << c.what;
    }
    const ProgramRun r = run_mistro(cases[1].data, {"--plot", "d.pdf"});
    EXPECT_TRUE(contains(pdf_text(r.dir + "/d.pdf", {"-f", "3", "-l", "3"}), "Spostamenti nulli"));
}

}  // namespace
