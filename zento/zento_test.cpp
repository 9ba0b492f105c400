/*
 * Checks the floor-plan program mostly from outside: a data file goes into a folder, the two
 * prompts are answered from text, and the exit status, console and output files are compared with
 * figures worked out by hand. Most cases go through run_zento, which prepares the folder and
 * gathers the results. Cases that need a particular file or folder in place before the start call
 * run_binary or run_on_terminal themselves. One case also calls compute_plan directly, for closer
 * tolerances than two printed decimals allow. A reported plan takes five lines, two of them blank,
 * so the area lines of two plans stand at indexes 2 and 7.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "run_binary.h"
#include "geometry.h"

namespace {

using telai::testing::read_file;
using telai::testing::report_lines;
using telai::testing::run_binary;
using telai::testing::temp_dir;
using telai::testing::write_file;

// A 4 x 3 m outline taken counter-clockwise, the vertex count first. It has no closing 0, so other
// plans can be appended to it.
const char* rectangle = "4\r\n0,0\r\n4,0\r\n4,3\r\n0,3\r\n";
const char* rectangle_clockwise = "4\r\n0,0\r\n0,3\r\n4,3\r\n4,0\r\n";

// What one run leaves behind. The folder is kept so that a test can look for further files in it.
struct ZentoRun {
    telai::testing::RunResult result;
    std::string dir;
    std::vector<std::string> report;  // REPORT.TXT, empty when not written
};

// The unit is typed in lower case by default but the report is looked for as RAPPORTO.TXT, so the
// tests also rely on the program's upper-casing of the name. With another unit, or when the file
// exists but holds nothing, report stays empty.
ZentoRun run_zento(const std::string& data, const std::string& unit = "rapporto.txt",
                   const std::map<std::string, std::string>& env = {},
                   const std::vector<std::string>& args = {}) {
    ZentoRun r;
    r.dir = temp_dir("zento");
    write_file(r.dir + "/pianta.dat", data);
    // The plan screen is there unless a test takes it away.
    std::map<std::string, std::string> settings = {{"TELAI_SCREEN_MODES", "12,11,8,2,3"}};
    // An entry of the same name replaces the default, so a test can narrow the list of screen
    // modes.
    for (const auto& [name, value] : env) settings[name] = value;
    r.result = run_binary("zento", args, "pianta.dat\n" + unit + "\n", r.dir, settings);
    if (std::filesystem::exists(r.dir + "/RAPPORTO.TXT"))
        r.report = report_lines(read_file(r.dir + "/RAPPORTO.TXT"));
    return r;
}

// The line must have a newline on both sides, so extra blanks or trailing text make the match
// fail, as does a line at the very start of the console text.
bool has_line(const std::string& console, const std::string& line) {
    return console.find("\n" + line + "\n") != std::string::npos;
}

TEST(Zento, RectangleScreenAndOutputUnitLines) {
    ZentoRun r = run_zento(rectangle);
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    EXPECT_TRUE(has_line(r.result.console, "Area =  12.00 m2")) << r.result.console;
    EXPECT_TRUE(has_line(r.result.console, "Coordinate del baricentro:    x =  2.00 m    y =  1.50 m"));
    EXPECT_TRUE(has_line(r.result.console, "Raggio d'inerzia:             r =  1.44 m"));
    EXPECT_TRUE(has_line(r.result.console, "premi un tasto per continuare"));
    EXPECT_TRUE(has_line(r.result.console, "Elaborazione terminata"));
    // The unit's centroid line is spaced differently from the screen's and gives the metre only
    // once, so the two need separate texts. The radius is sqrt((4² + 3²) / 12) = 1.443, printed as
    // 1.44.
    const std::vector<std::string> expected = {
        "", "", "Area =  12.00 m2",
        "Coordinate del baricentro:     x =  2.00      y =  1.50 m",
        "Raggio d'inerzia:             r =  1.44 m"};
    EXPECT_EQ(r.report, expected);
}

TEST(Zento, ClockwiseRectangleHasNegativeAreaAndTheSameCentroid) {
    ZentoRun r = run_zento(rectangle_clockwise);
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    // Fatal on a wrong size, because indexing past the end of the vector below would be undefined
    // behaviour.
    ASSERT_EQ(r.report.size(), 5u);
    // The minus sign takes the place of a blank, so the number keeps its width.
    EXPECT_EQ(r.report[2], "Area = -12.00 m2");
    EXPECT_EQ(r.report[3], "Coordinate del baricentro:     x =  2.00      y =  1.50 m");
    EXPECT_EQ(r.report[4], "Raggio d'inerzia:             r =  1.44 m");
}

// Rectangles 6 x 2 and 2 x 3: A = 18, G = (7/3, 11/6), polar moment about G 87.5.
TEST(PlanGeometry, LShapedPlanAgainstItsCompositeRectangles) {
    for (bool clockwise : {false, true}) {
        zento::Plan p;
        const float xs[] = {0, 6, 6, 2, 2, 0}, ys[] = {0, 0, 2, 2, 5, 5};
        p.n = 6;
        for (long i = 1; i <= 6; ++i) {
            // The table is filled from 1. Clockwise, the first point goes to slot 7 - 1 = 6 and
            // the last to slot 1, which reverses the outline without a second list of points.
            const long k = clockwise ? 7 - i : i;
            p.vertex_x(k) = xs[i - 1];
            p.vertex_y(k) = ys[i - 1];
        }
        zento::compute_plan(p);
        EXPECT_FLOAT_EQ(p.plan_area, clockwise ? -18.0f : 18.0f);
        EXPECT_NEAR(p.centroid_x, 7.0 / 3.0, 1e-5);
        EXPECT_NEAR(p.centroid_y, 11.0 / 6.0, 1e-5);
        EXPECT_NEAR(p.gyration_radius, std::sqrt(87.5 / 18.0), 1e-5);
    }
    // The same shape again through the data file and the printed report, where sqrt(87.5 / 18) =
    // 2.2048 becomes 2.20.
    ZentoRun r = run_zento(read_file(telai::testing::source_path("examples/zento/pianta_a_L.dat")));
    ASSERT_EQ(r.report.size(), 5u) << r.result.console;
    EXPECT_EQ(r.report[2], "Area =  18.00 m2");
    EXPECT_EQ(r.report[3], "Coordinate del baricentro:     x =  2.33      y =  1.83 m");
    EXPECT_EQ(r.report[4], "Raggio d'inerzia:             r =  2.20 m");
}

TEST(Zento, TwoPlansWithOrWithoutTheClosingZero) {
    const std::string two = std::string(rectangle) + rectangle_clockwise;
    for (const std::string& data : {two + "0\r\n", two}) {
        ZentoRun r = run_zento(data);
        ASSERT_EQ(r.result.status, 0) << r.result.console;
        ASSERT_EQ(r.report.size(), 10u);
        EXPECT_EQ(r.report[2], "Area =  12.00 m2");
        EXPECT_EQ(r.report[7], "Area = -12.00 m2");
    }
    // The zero ends the plans even when more data follow it.
    ZentoRun r = run_zento(std::string(rectangle) + "0\r\n" + rectangle_clockwise);
    EXPECT_EQ(r.report.size(), 5u);
}

TEST(Zento, NoReportUnitForConOrAnEmptyAnswer) {
    for (const char* unit : {"CON", "con", ""}) {
        ZentoRun r = run_zento(rectangle, unit);
        ASSERT_EQ(r.result.status, 0) << unit << r.result.console;
        EXPECT_TRUE(has_line(r.result.console, "Area =  12.00 m2"));
        // Counting the folder's entries catches a report written under an unexpected name, such as
        // a file called CON.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(r.dir)) {
            (void)entry;
            ++files;
        }
        EXPECT_EQ(files, 1) << "only the data file, for the answer '" << unit << "'";
    }
}

// The output unit is reopened for each plan, but the printer stream stays one.
TEST(Zento, PrinterHoldsEveryPlanOfTheRun) {
    // Set up by hand because the printer's path lies in the run's folder, which must exist before
    // the environment can name it.
    const std::string dir = temp_dir("zento_prn");
    write_file(dir + "/pianta.dat", std::string(rectangle) + rectangle_clockwise);
    auto result = run_binary("zento", {}, "pianta.dat\nprn\n", dir,
                              {{"TELAI_PRINTER", dir + "/stampante.txt"}});
    ASSERT_EQ(result.status, 0) << result.console;
    const auto lines = report_lines(read_file(dir + "/stampante.txt"));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2], "Area =  12.00 m2");
    EXPECT_EQ(lines[7], "Area = -12.00 m2");
}

// The input holds only the two answers: every key wait meets the end of input.
TEST(Zento, PipedRunEndsWithoutWaitingAtTheKeyPrompts) {
    ZentoRun r = run_zento(std::string(rectangle) + rectangle + rectangle);
    EXPECT_EQ(r.result.status, 0);
    EXPECT_EQ(r.report.size(), 15u);
}

TEST(Zento, ReportFileIsEmptiedAtTheStart) {
    const std::string dir = temp_dir("zento_empty");
    write_file(dir + "/pianta.dat", rectangle);
    // The old text must be there before the run, and run_zento would start in a folder of its own.
    // Five lines afterwards mean that nothing of it remains.
    write_file(dir + "/RAPPORTO.TXT", "vecchio contenuto\r\n");
    auto result = run_binary("zento", {}, "pianta.dat\nrapporto.txt\n", dir);
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(report_lines(read_file(dir + "/RAPPORTO.TXT")).size(), 5u);
}

// The data is placed after a good rectangle, so the stop is expected in plan 2 with the first
// plan's five lines kept.
struct FatalCase {
    const char* what;
    std::string data;
    const char* text;
};

TEST(Zento, FatalStopsKeepThePlansAlreadyReported) {
    std::string many = "201\r\n";
    for (int i = 0; i < 201; ++i) many += std::to_string(i % 7) + "," + std::to_string(i % 5) + "\r\n";
    // The first two outlines enclose no area, which leaves the centroid without a finite value. In
    // the last case substr(3) cuts off "201" but keeps its line end, so only the count changes.
    const FatalCase cases[] = {
        {"points on one line", "3\r\n0,0\r\n1,1\r\n2,2\r\n", "Overflow"},
        {"two vertices", "2\r\n0,0\r\n4,0\r\n", "Overflow"},
        {"more than 200 vertices", many, "Subscript out of range"},
        {"a count beyond any integer", "1E30" + many.substr(3), "Subscript out of range"},
    };
    for (const FatalCase& c : cases) {
        ZentoRun r = run_zento(std::string(rectangle) + c.data);
        EXPECT_EQ(r.result.status, 2) << c.what;
        EXPECT_NE(r.result.console.find(std::string(c.text) + " in ZENTO (pianta 2)"), std::string::npos)
            << c.what << "\n" << r.result.console;
        EXPECT_EQ(r.report.size(), 5u) << c.what;
    }
}

// The report named as the data file (REPORT.TXT read, "report.txt" typed, which
// becomes REPORT.TXT) would empty the data before it is read.
TEST(Zento, OutputUnitNamingTheDataFileIsRefusedAndTheDataKept) {
    const std::string dir = temp_dir("zento_same_file");
    // The data needs the name REPORT.TXT here, while run_zento always calls it pianta.dat.
    write_file(dir + "/REPORT.TXT", rectangle);
    const auto result = run_binary("zento", {}, "REPORT.TXT\nreport.txt\n", dir,
                                    {{"TELAI_SCREEN_MODES", "12,11,8,2,3"}});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.console.find("Path/File access error"), std::string::npos) << result.console;
    EXPECT_EQ(read_file(dir + "/REPORT.TXT"), rectangle);
}

TEST(Zento, RefusedPlanScreenIsIllegalFunctionCall) {
    // This list replaces the default one and leaves out modes 8, 2 and 3.
    ZentoRun r = run_zento(rectangle, "rapporto.txt", {{"TELAI_SCREEN_MODES", "12,11"}});
    EXPECT_EQ(r.result.status, 2);
    EXPECT_NE(r.result.console.find("Illegal function call in ZENTO"), std::string::npos) << r.result.console;
    EXPECT_TRUE(r.report.empty());  // created empty before the screen was entered
}

TEST(Zento, PngOptionWritesOneNumberedImagePerPlan) {
    ZentoRun r = run_zento(std::string(rectangle) + rectangle_clockwise, "", {}, {"--png", "pianta.png"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    for (const char* name : {"/pianta-1.png", "/pianta-2.png"}) {
        const std::string png = read_file(r.dir + name);
        // A PNG file opens with an eight-byte signature whose letters follow one non-letter byte,
        // hence the substr from 1. The size check comes first because substr throws when it starts
        // beyond the end.
        ASSERT_GT(png.size(), 8u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
    EXPECT_FALSE(std::filesystem::exists(r.dir + "/pianta-3.png"));
}

}  // namespace

namespace {

// On a terminal the drawing appears as braille cells from text row 8 down; the key
// press after the plan ends the run.
TEST(Zento, TerminalShowsTheDrawingBelowTheResults) {
    const std::string dir = temp_dir("zento_tty");
    write_file(dir + "/pianta.dat", rectangle);
    // Enter arrives as a carriage return on a terminal: the first ends the file name, the second
    // leaves the output unit empty, and the rest serves as key presses.
    auto result = telai::testing::run_on_terminal("zento", {}, "pianta.dat\r\r x", dir);
    ASSERT_EQ(result.status, 0) << result.console;
    EXPECT_NE(result.console.find("\x1b[8;1H"), std::string::npos);
    EXPECT_NE(result.console.find("\xE2\xA1\x87"), std::string::npos);  // a left side, U+2847
    EXPECT_NE(result.console.find("Elaborazione terminata"), std::string::npos);
}

}  // namespace
