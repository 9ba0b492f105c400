// Whole runs of ZENTO on plans given as data text, through a pipe unless the test
// says otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"
#include "testing/screen_modes.h"

namespace {

using telai::testing::contains;
using telai::testing::has_line;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::report_lines;
using telai::testing::run_on_data;
using telai::testing::run_on_example;
using telai::testing::temp_dir;
using telai::testing::write_file;

const char* rectangle = "4\r\n0,0\r\n4,0\r\n4,3\r\n0,3\r\n";
const char* rectangle_clockwise = "4\r\n0,0\r\n0,3\r\n4,3\r\n4,0\r\n";

// The plan screen is there unless a test takes it away.
class Zento : public ::testing::Test {
    telai::testing::ScreenModes every_mode{std::nullopt};
};

TEST_F(Zento, RectangleScreenAndOutputUnitLines) {
    const ProgramRun r = run_on_data("zento", rectangle);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(has_line(r.console_lines, "Area =  12.00 m2")) << r.console;
    EXPECT_TRUE(has_line(r.console_lines, "Coordinate del baricentro:    x =  2.00 m    y =  1.50 m"));
    EXPECT_TRUE(has_line(r.console_lines, "Raggio d'inerzia:             r =  1.44 m"));
    EXPECT_TRUE(has_line(r.console_lines, "premi un tasto per continuare"));
    EXPECT_TRUE(has_line(r.console_lines, "Elaborazione terminata"));
    const std::vector<std::string> expected = {
        "", "", "Area =  12.00 m2",
        "Coordinate del baricentro:     x =  2.00      y =  1.50 m",
        "Raggio d'inerzia:             r =  1.44 m"};
    EXPECT_EQ(r.report_lines, expected);
}

TEST_F(Zento, ClockwiseRectangleHasNegativeAreaAndTheSameCentroid) {
    const ProgramRun r = run_on_data("zento", rectangle_clockwise);
    ASSERT_EQ(r.status, 0) << r.console;
    ASSERT_EQ(r.report_lines.size(), 5u);
    EXPECT_EQ(r.report_lines[2], "Area = -12.00 m2");
    EXPECT_EQ(r.report_lines[3], "Coordinate del baricentro:     x =  2.00      y =  1.50 m");
    EXPECT_EQ(r.report_lines[4], "Raggio d'inerzia:             r =  1.44 m");
}

// Rectangles 6 x 2 and 2 x 3: A = 18, G = (7/3, 11/6), r = sqrt(87.5 / 18).
TEST_F(Zento, LShapedExampleAgainstItsCompositeRectangles) {
    const ProgramRun r = run_on_example("zento", "examples/zento/pianta_a_L.dat");
    ASSERT_EQ(r.report_lines.size(), 5u) << r.console;
    EXPECT_EQ(r.report_lines[2], "Area =  18.00 m2");
    EXPECT_EQ(r.report_lines[3], "Coordinate del baricentro:     x =  2.33      y =  1.83 m");
    EXPECT_EQ(r.report_lines[4], "Raggio d'inerzia:             r =  2.20 m");
}

TEST_F(Zento, TwoPlansWithOrWithoutTheClosingZero) {
    const std::string two = std::string(rectangle) + rectangle_clockwise;
    for (const std::string& data : {two + "0\r\n", two}) {
        const ProgramRun r = run_on_data("zento", data);
        ASSERT_EQ(r.status, 0) << r.console;
        ASSERT_EQ(r.report_lines.size(), 10u);
        EXPECT_EQ(r.report_lines[2], "Area =  12.00 m2");
        EXPECT_EQ(r.report_lines[7], "Area = -12.00 m2");
    }
    // The zero ends the plans even when more data follow it.
    const ProgramRun r = run_on_data("zento", std::string(rectangle) + "0\r\n" + rectangle_clockwise);
    EXPECT_EQ(r.report_lines.size(), 5u);
}

TEST_F(Zento, NoReportUnitForConOrAnEmptyAnswer) {
    for (const char* unit : {"CON", "con", ""}) {
        const ProgramRun r = run_on_data("zento", rectangle, {.unit = unit});
        ASSERT_EQ(r.status, 0) << unit << r.console;
        EXPECT_TRUE(has_line(r.console_lines, "Area =  12.00 m2"));
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(r.dir)) {
            (void)entry;
            ++files;
        }
        EXPECT_EQ(files, 1) << "only the data file, for the answer '" << unit << "'";
    }
}

// The output unit is reopened for each plan, but the printer stream stays one.
TEST_F(Zento, PrinterHoldsEveryPlanOfTheRun) {
    const std::string printer = temp_dir("zento_prn") + "/stampante.txt";
    const ProgramRun r = run_on_data("zento", std::string(rectangle) + rectangle_clockwise,
                                     {.unit = "prn", .env = {{"TELAI_PRINTER", printer}}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto lines = report_lines(read_file(printer));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2], "Area =  12.00 m2");
    EXPECT_EQ(lines[7], "Area = -12.00 m2");
}

// The input holds only the two answers: every key wait meets the end of input.
TEST_F(Zento, PipedRunEndsWithoutWaitingAtTheKeyPrompts) {
    const ProgramRun r = run_on_data("zento", std::string(rectangle) + rectangle + rectangle);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.report_lines.size(), 15u);
}

// The old report must be in the run's folder before the run: the fixture makes a
// fresh folder, so this run is set up by hand.
TEST_F(Zento, ReportFileIsEmptiedAtTheStart) {
    const std::string dir = temp_dir("zento_empty");
    write_file(dir + "/pianta.dat", rectangle);
    write_file(dir + "/RAPPORTO.TXT", "vecchio contenuto\r\n");
    const auto result = telai::testing::run_binary("zento", {}, "pianta.dat\nrapporto.txt\n", dir);
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(report_lines(read_file(dir + "/RAPPORTO.TXT")).size(), 5u);
}

struct FatalCase {
    const char* what;
    std::string data;
    const char* text;
};

TEST_F(Zento, FatalStopsKeepThePlansAlreadyReported) {
    std::string many = "201\r\n";
    for (int i = 0; i < 201; ++i) many += std::to_string(i % 7) + "," + std::to_string(i % 5) + "\r\n";
    const FatalCase cases[] = {
        {"points on one line", "3\r\n0,0\r\n1,1\r\n2,2\r\n", "Overflow"},
        {"two vertices", "2\r\n0,0\r\n4,0\r\n", "Overflow"},
        {"more than 200 vertices", many, "Subscript out of range"},
        {"a count beyond any integer", "1E30" + many.substr(3), "Subscript out of range"},
    };
    for (const FatalCase& c : cases) {
        const ProgramRun r = run_on_data("zento", std::string(rectangle) + c.data);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_TRUE(contains(r.console, std::string(c.text) + " in ZENTO (pianta 2)"))
            << c.what << "\n" << r.console;
        EXPECT_EQ(r.report_lines.size(), 5u) << c.what;
    }
}

// The report named as the data file (REPORT.TXT read, "report.txt" typed, which
// becomes REPORT.TXT) would empty the data before it is read.
TEST_F(Zento, OutputUnitNamingTheDataFileIsRefusedAndTheDataKept) {
    const ProgramRun r = run_on_data("zento", rectangle, {.unit = "report.txt", .data_name = "REPORT.TXT"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "Path/File access error")) << r.console;
    EXPECT_EQ(read_file(r.dir + "/REPORT.TXT"), rectangle);
}

TEST_F(Zento, RefusedPlanScreenIsIllegalFunctionCall) {
    const ProgramRun r = run_on_data("zento", rectangle, {.env = {{"TELAI_SCREEN_MODES", "12,11"}}});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "Illegal function call in ZENTO")) << r.console;
    EXPECT_TRUE(r.report.empty());  // created empty before the screen was entered
    EXPECT_TRUE(std::filesystem::exists(r.dir + "/RISULTATI.TXT"));
}

TEST_F(Zento, PngOptionWritesOneNumberedImagePerPlan) {
    const ProgramRun r = run_on_data("zento", std::string(rectangle) + rectangle_clockwise,
                                     {.args = {"--png", "pianta.png"}, .unit = ""});
    ASSERT_EQ(r.status, 0) << r.console;
    for (const char* name : {"/pianta-1.png", "/pianta-2.png"}) {
        const std::string png = read_file(r.dir + name);
        ASSERT_GT(png.size(), 8u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/pianta-3.png"));
}

// On a terminal the drawing appears as braille cells from text row 8 down; the key
// press after the plan ends the run.
TEST_F(Zento, TerminalShowsTheDrawingBelowTheResults) {
    const std::string dir = temp_dir("zento_tty");
    write_file(dir + "/pianta.dat", rectangle);
    const auto result = telai::testing::run_on_terminal("zento", {}, "pianta.dat\r\r x", dir);
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_TRUE(contains(result.console, "\x1b[8;1H"));
    EXPECT_TRUE(contains(result.console, "\xE2\xA1\x87"));  // a left side, U+2847
    EXPECT_TRUE(contains(result.console, "Elaborazione terminata"));
}

// The trace names each value by its vertex and plan; a decimal comma in a
// coordinate shifts every value after it, which the trace shows at once.
TEST_F(Zento, TraceNamesEveryValueAndShowsWhereADecimalCommaShiftsTheFile) {
    const ProgramRun r =
        run_on_example("zento", "examples/zento/pianta_edificio.dat", {.args = {"--trace", "t.txt"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string trace = read_file(r.dir + "/t.txt");
    for (const char* line : {"riga 1, colonna 1: numero dei vertici della pianta 1 = 8\n",
                             "riga 2, colonna 4: y del vertice 1 della pianta 1 = 0\n",
                             "riga 10, colonna 1: numero dei vertici della pianta 2 = 4\n",
                             "riga 12, colonna 5: y del vertice 2 della pianta 2 = 1.5\n"})
        EXPECT_TRUE(contains(trace, line)) << line << trace;

    // "4,5" meant as 4.5: y of vertex 2 takes the 5, and every vertex after it moves
    // by one value (the outline crosses itself: no radius of gyration).
    const ProgramRun shifted =
        run_on_data("zento", "4\r\n0,0\r\n4,5, 0\r\n4,3\r\n0,3\r\n", {.args = {"--trace", "t.txt"}});
    const std::string shifted_trace = read_file(shifted.dir + "/t.txt");
    for (const char* line : {"riga 3, colonna 3: y del vertice 2 della pianta 1 = 5\n",
                             "riga 3, colonna 6: x del vertice 3 della pianta 1 = 0\n",
                             "riga 4, colonna 3: x del vertice 4 della pianta 1 = 3\n"})
        EXPECT_TRUE(contains(shifted_trace, line)) << line << shifted_trace;
}

}  // namespace
