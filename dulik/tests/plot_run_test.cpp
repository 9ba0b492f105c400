// Whole runs of DULIK asked for its drawing sheets: the frames and columns where
// the plan puts them, each frame's floor displacement and end moments as the report
// prints them, the sheets in the flow of the report as a PDF, and buildings that
// give little to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/lines.h"
#include "testing/pdf_text.h"
#include "testing/program_run.h"
#include "testing/sheet_scale.h"

namespace {

using namespace telai::testing;

// The words of a sheet with one row of notes, above its title block and scale bar.
std::vector<PdfWord> drawing_words(const std::vector<PdfWord>& words, int page) {
    std::vector<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.page == page && w.bottom < 166) found.push_back(w);
    return found;
}

std::string page_text(const std::string& pdf, int page) {
    return pdf_text(pdf, {"-f", std::to_string(page), "-l", std::to_string(page)});
}

std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The rows of frame `tag` ("1 x") of a results table of the load case that starts
// at line `from`: each row's text from column 22, where the values begin.
std::vector<std::string> frame_rows(const std::vector<std::string>& lines, const std::string& heading, long from,
                                    const std::string& tag) {
    std::vector<std::string> rows;
    std::string current;
    for (long i = find_line(lines, heading, from) + 4; i < static_cast<long>(lines.size()); ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i)];
        if (l.size() < 22) {
            if (l.empty() && lines[static_cast<std::size_t>(i + 1)].empty()) break;
            continue;
        }
        if (trimmed(l.substr(0, 9)) != "") current = trimmed(l.substr(0, 9));
        if (current == tag) rows.push_back(l.substr(22));
    }
    return rows;
}

// The first two values of each row (the end moments), those that are not zero.
std::multiset<std::string> end_moments(const std::vector<std::string>& rows) {
    std::multiset<std::string> moments;
    for (const std::string& r : rows)
        for (std::size_t k = 0; k < 2; ++k) {
            const std::string v = trimmed(r.substr(13 * k, 13));
            if (v != "0.00" && v != "-0.00") moments.insert(v);
        }
    return moments;
}

// The number of a frame's name ("3" of "3 x"): the word followed by its letter.
bool names_a_frame(const std::vector<PdfWord>& words, const PdfWord& w) {
    if (w.text.empty() || w.text.find_first_not_of("0123456789") != std::string::npos) return false;
    for (const PdfWord& next : words)
        if ((next.text == "x" || next.text == "y") && std::abs(next.centre_y() - w.centre_y()) < 0.5 &&
            next.left > w.right && next.left - w.right < 2)
            return true;
    return false;
}

// Three frames along x at y = 0, 5, 10 and four along y at x = 0, 4.5, 9, 12: each
// frame named at its line, each column numbered once where the frames cross.
TEST(DulikPlot, PlanShowsTheFramesAndColumnsWhereTheyStand) {
    const ProgramRun r = run_on_example("dulik", "examples/dulik/cinque_piani_eccentrico.dat", {.args = {"--plot", "p.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto all = pdf_words(r.dir + "/p.pdf");
    const auto words = drawing_words(all, 1);
    const double s = sheet_scale(all, 1);
    const double columns[9][2] = {{0, 0}, {4.5, 0}, {9, 0}, {12, 0}, {0, 5}, {4.5, 5}, {9, 5}, {0, 10}, {4.5, 10}};
    std::vector<PdfWord> numbers;
    double ox = 0, oy = 0;
    for (int c = 0; c < 9; ++c) {
        std::vector<PdfWord> found;
        for (const PdfWord& w : words_equal(words, std::to_string(c + 1)))
            if (!names_a_frame(words, w)) found.push_back(w);
        ASSERT_EQ(found.size(), 1u) << "pilastro " << c + 1;
        numbers.push_back(found[0]);
        ox += (found[0].centre_x() - s * columns[c][0]) / 9;
        oy += (found[0].centre_y() + s * columns[c][1]) / 9;
    }
    for (int c = 0; c < 9; ++c) {
        EXPECT_NEAR(numbers[c].centre_x(), ox + s * columns[c][0], 4) << "pilastro " << c + 1;
        EXPECT_NEAR(numbers[c].centre_y(), oy - s * columns[c][1], 4) << "pilastro " << c + 1;
    }
    // Each frame's name beside its line: the x frames at their ordinates, the y
    // frames at their abscissas.
    std::map<int, PdfWord> x_frames, y_frames;
    for (const PdfWord& w : words) {
        if (!names_a_frame(words, w)) continue;
        const int n = std::stoi(w.text);
        const bool along_x = std::any_of(words.begin(), words.end(), [&](const PdfWord& l) {
            return l.text == "x" && l.left > w.right && l.left - w.right < 2 && std::abs(l.centre_y() - w.centre_y()) < 0.5;
        });
        (along_x ? x_frames : y_frames)[n] = w;
    }
    ASSERT_EQ(x_frames.size(), 3u);
    ASSERT_EQ(y_frames.size(), 4u);
    for (int n = 2; n <= 3; ++n) EXPECT_NEAR(x_frames[1].centre_y() - x_frames[n].centre_y(), s * 5.0 * (n - 1), 0.5) << n << " x";
    const double abscissas[] = {0, 4.5, 9, 12};
    for (int n = 2; n <= 4; ++n)   // the names centred under their lines, one digit longer from 10 m
        EXPECT_NEAR(y_frames[n].left - y_frames[1].left, s * abscissas[n - 1], 2.5) << n << " y";
    const std::string text = page_text(r.dir + "/p.pdf", 1);
    for (const char* frame : {"1 x y = 0.00", "3 x y = 10.00", "2 y x = 4.50", "4 y x = 12.00"})
        EXPECT_TRUE(contains(text, frame)) << frame << "\n" << text;
}

// The top floor of the second case: each frame's displacement as the report prints
// it; the moment sheet of the frame 1 x holds its end moments and nothing else (the
// case has no beam loads).
TEST(DulikPlot, FloorAndFrameSheetsShowTheReportsFigures) {
    const ProgramRun r = run_on_example("dulik", "examples/dulik/cinque_piani_eccentrico.dat", {.args = {"--plot", "p.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string pdf = r.dir + "/p.pdf";
    // Sheets: the plan; per case the floors 5 to 1, then the frames 1 x ... 4 y.
    ASSERT_EQ(pdf_page_count(pdf), 1 + 2 * (5 + 7));
    EXPECT_TRUE(contains(page_text(pdf, 14), "Condizione di carico 2 - impalcato 5"));
    EXPECT_TRUE(contains(page_text(pdf, 19), "Condizione di carico 2 - telaio 1 x: momenti flettenti"));

    const long second = find_line(r.report_lines, "    RISULTATI", find_line(r.report_lines, "    RISULTATI") + 1);
    long row = find_line(r.report_lines, "    SPOSTAMENTO DEGLI IMPALCATI", second) + 5;
    const std::string floor_text = page_text(pdf, 14);
    for (const char* frame : {"1 x", "2 x", "3 x", "1 y", "2 y", "3 y", "4 y"}) {
        const std::string& top = r.report_lines[static_cast<std::size_t>(row)];
        EXPECT_EQ(trimmed(top.substr(0, 9)), std::string(1, frame[0]) + " " + static_cast<char>(std::toupper(frame[2])));
        const std::string figure = trimmed(top.substr(top.size() - 9));
        EXPECT_TRUE(contains(floor_text, std::string(frame) + ": " + figure + " mm")) << frame << " " << figure;
        row += 6;   // the frame's five floors and an empty line
    }

    std::multiset<std::string> expected =
        end_moments(frame_rows(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI", second, "1 x"));
    const auto columns =
        end_moments(frame_rows(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI", second, "1 x"));
    expected.insert(columns.begin(), columns.end());
    EXPECT_EQ(expected.size(), 2u * (3 * 5 + 4 * 5));
    EXPECT_EQ(figures_on(drawing_words(pdf_words(pdf), 19)), expected);
}

// The report as a PDF: the plan after the data report, each case's sheets after
// its results.
TEST(DulikPlot, SheetsFollowTheirPartsOfTheReport) {
    const ProgramRun r = run_on_example("dulik", "examples/dulik/simmetrico_due_piani.dat", {.args = {"--pdf", "r.pdf"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string pdf = r.dir + "/r.pdf";
    int plan = 0, first_floor = 0, results = 0;
    const int pages = pdf_page_count(pdf);
    for (int p = 1; p <= pages; ++p) {
        const std::string t = page_text(pdf, p);
        if (!plan && contains(t, "Pianta dei telai e centri di rigidezza")) plan = p;
        if (!results && contains(t, "RISULTATI")) results = p;
        if (!first_floor && contains(t, "Condizione di carico 1 - impalcato 2")) first_floor = p;
    }
    EXPECT_TRUE(contains(page_text(pdf, plan - 1), "SEZIONI DEI PILASTRI"));
    EXPECT_LT(plan, results);
    EXPECT_LT(results, first_floor);
    // Two cases of two floors and four frames each.
    EXPECT_TRUE(contains(page_text(pdf, pages), "Condizione di carico 2 - telaio 2 y: momenti flettenti"));
}

// Buildings that give little to draw: a frame without columns beside one column,
// frames along one axis only, a case without loads.
TEST(DulikPlot, DegenerateBuildingsDraw) {
    const struct {
        const char* what;
        const char* data;
        int sheets;
    } cases[] = {
        {"telaio senza pilastri", "\"T\"\r\n1, 1, 1, 1\r\n1, 0\r\n0\r\n3\r\n0, 0\r\n300000\r\n.4, .4\r\n1\r\n"
                                  "0, 0, 1\r\n0, 0, 5, 0, 0\r\n", 1 + 1 + 1},
        {"solo telai x", "\"T\"\r\n2, 0, 1, 1\r\n1, 2, 0\r\n3, 4, 0\r\n3\r\n0, 5\r\n4\r\n4\r\n300000\r\n.4, .4\r\n"
                         "1, 1\r\n1, 1, 1, 1\r\n1, 0, 0\r\n2, 2\r\n", 1 + 1 + 2},
        {"carichi nulli", "\"T\"\r\n2, 0, 1, 1\r\n1, 2, 0\r\n3, 4, 0\r\n3\r\n0, 5\r\n4\r\n4\r\n300000\r\n.4, .4\r\n"
                          "1, 1\r\n1, 1, 1, 1\r\n1, 0, 0\r\n0, 0\r\n", 1 + 1 + 2},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_on_data("dulik", c.data, {.args = {"--plot", "d.pdf", "--pdf", "r.pdf"}});
        EXPECT_EQ(r.status, 0) << c.what << r.console;
        EXPECT_EQ(pdf_page_count(r.dir + "/d.pdf"), c.sheets) << c.what;
        EXPECT_GT(pdf_page_count(r.dir + "/r.pdf"), c.sheets) << c.what;
    }
    const ProgramRun r = run_on_data("dulik", cases[2].data, {.args = {"--plot", "d.pdf"}});
    EXPECT_TRUE(contains(page_text(r.dir + "/d.pdf", 2), "Spostamenti nulli"));
}

}  // namespace
