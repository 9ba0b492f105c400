// Whole runs of DURAZ on small data sets: the report lines, the "/SI" switch, the
// line ends of the data file and the fatal stops before any report is written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::contains;
using telai::testing::ProgramRun;
using telai::testing::run_on_data;
using telai::testing::RunSetup;
using telai::testing::read_file;

// Levels 3, 6 and 9 m give a weight sum of 300 and a weight-level sum of 1800, so gamma is level /
// 6; the factors multiply to 0.084, and the top force is 0.084 * 1.5 * 100 = 12.6.
const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";

TEST(DurazRun, ThreeStoreysOf100tGiveTheWorkedForces) {
    ProgramRun r = run_on_data("duraz", three_storeys);
    ASSERT_EQ(r.status, 0) << r.console;
    // Three floors and the two empty lines that close the report.
    ASSERT_EQ(r.report_lines.size(), 5u);
    EXPECT_EQ(r.report_lines[0], "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t");
    EXPECT_EQ(r.report_lines[1], "piano  2    W = 100.00 t    h =  6.00 m    gamma = 1.000    F =  8.40 t");
    EXPECT_EQ(r.report_lines[2], "piano  1    W = 100.00 t    h =  3.00 m    gamma = 0.500    F =  4.20 t");
    EXPECT_EQ(r.report_lines[3], "");
    EXPECT_EQ(r.report_lines[4], "");
    EXPECT_TRUE(contains(r.console, "Elaborazione terminata"));
}

// The data are not converted: the same 100 is printed as 100.00 t or 100.0 kN, and gamma does not
// change.
TEST(DurazRun, SiSwitchInSmallLettersChangesOnlyTheTemplates) {
    RunSetup setup;
    setup.args = {"/si"};
    ProgramRun r = run_on_data("duraz", three_storeys, setup);
    ASSERT_EQ(r.status, 0) << r.console;
    ASSERT_EQ(r.report_lines.size(), 5u);
    EXPECT_EQ(r.report_lines[0], "piano  3    W =  100.0 kN    h =  9.00 m    gamma = 1.500    F =  12.6 kN");
    EXPECT_EQ(r.report_lines[2], "piano  1    W =  100.0 kN    h =  3.00 m    gamma = 0.500    F =   4.2 kN");
}

// With one floor the level and the weight cancel out of gamma, leaving 0.1 * 2 * 1.5 * 250 = 75.
// The factors are separated here by blanks instead of commas.
TEST(DurazRun, SingleStoreyHasGammaOneAndTheProductOfTheFactors) {
    ProgramRun r = run_on_data("duraz", "1\r\n0.1 2 1 1.5 1\r\n4\r\n250\r\n");
    ASSERT_EQ(r.status, 0) << r.console;
    ASSERT_FALSE(r.report_lines.empty());
    EXPECT_EQ(r.report_lines[0], "piano  1    W = 250.00 t    h =  4.00 m    gamma = 1.000    F = 75.00 t");
}

TEST(DurazRun, LineFeedOnlyFileReadsLikeTheDosFile) {
    ProgramRun r = run_on_data("duraz", "3\n0.07, 1, 1, 1.2, 1\n3, 3, 3\n100, 100, 100\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_FALSE(r.report_lines.empty());
    EXPECT_EQ(r.report_lines[0], "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t");
}

// `what` becomes the test's name, so it must be unique and hold only letters, digits or
// underscores; `text` is the message expected just before " in DURAZ".
struct FatalCase {
    const char* what;
    const char* data;
    const char* text;
};

class DurazFatal : public ::testing::TestWithParam<FatalCase> {};

// run() reads the data and computes the forces before it opens the output unit, so a stop in
// either step must leave no report file. Moving the opening earlier would break this.
TEST_P(DurazFatal, StopsBeforeTheOutputUnitIsOpened) {
    const FatalCase& c = GetParam();
    ProgramRun r = run_on_data("duraz", c.data);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_TRUE(contains(r.console, std::string(c.text) + " in DURAZ")) << r.console;
    EXPECT_TRUE(contains(r.console, "Hit any key to return to system"));
    // A stat that fails shows that the file was not created.
    struct stat st{};
    EXPECT_NE(::stat((r.dir + "/RISULTATI.TXT").c_str(), &st), 0) << c.what;
}

// The first two cases both divide by zero in gamma, but with different messages: zero weights give
// 0 / 0, an overflow, while weights 2 and -1 at levels 3 and 6 give 6 - 6 = 0 under a numerator of
// 3 * 1. A count of 0 or less reads no floor and stops at the first level. In the last two cases
// the values run out while heights or weights are still being read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DurazFatal,
    ::testing::Values(FatalCase{"AllWeightsZero", "2\r\n1 1 1 1 1\r\n3 3\r\n0 0\r\n", "Overflow"},
                      FatalCase{"ZeroWeightedLevelSum", "2\r\n1 1 1 1 1\r\n3 3\r\n2 -1\r\n", "Division by zero"},
                      FatalCase{"NoStorey", "0\r\n1 1 1 1 1\r\n", "Subscript out of range"},
                      FatalCase{"HugeNegativeStoreyCount", "-1e30\r\n1 1 1 1 1\r\n", "Subscript out of range"},
                      FatalCase{"HugeStoreyCountOnAShortFile", "1e30\r\n1 1 1 1 1\r\n3\r\n100\r\n",
                                "Input past end of file"},
                      FatalCase{"DataEndingEarly", "3\r\n1 1 1 1 1\r\n3 3 3\r\n100\r\n",
                                "Input past end of file"}),
    [](const ::testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.what); });

TEST(DurazRun, MissingDataFileIsFileNotFound) {
    RunSetup setup;
    // One line for each question of the run: a data file that does not exist, then an empty answer
    // for the output unit.
    setup.input = "manca.dat\n\n";
    ProgramRun r = run_on_data("duraz", three_storeys, setup);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "File not found in DURAZ"));
}

TEST(DurazRun, ReportOnConIsWrittenOnTheScreenWithFileBytes) {
    RunSetup setup;
    setup.unit = "con";
    ProgramRun r = run_on_data("duraz", three_storeys, setup);
    ASSERT_EQ(r.status, 0);
    // The line end expected on the screen is the carriage return and line feed of the report file.
    EXPECT_TRUE(contains(r.console,
                         "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t\r\n"));
}

// A decimal comma in a height ("3,5") gives one value too many: the run ends
// normally with wrong figures, and the trace shows every height and weight shifted.
TEST(DurazRun, TraceShowsWhereADecimalCommaShiftsTheFile) {
    // The third line reads as 3, 5, 3, 3: the first three become the heights and the last one the
    // weight of floor 1. The weights 100 and 100 then go to floors 2 and 3, and the final 100 is
    // left unread.
    const ProgramRun r = run_on_data("duraz", "3\r\n0.07, 1, 1, 1.2, 1\r\n3,5, 3, 3\r\n100, 100, 100\r\n",
                                     {.args = {"--trace", "t.txt"}});
    // A surplus value stops nothing, so only the trace can reveal the shift.
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string trace = read_file(r.dir + "/t.txt");
    for (const char* line : {"riga 2, colonna 7: coefficiente 2 = 1\n",
                             "riga 3, colonna 1: altezza del piano 1 = 3\n",
                             "riga 3, colonna 3: altezza del piano 2 = 5\n",
                             "riga 3, colonna 9: peso del piano 1 = 3\n",
                             "riga 4, colonna 6: peso del piano 3 = 100\n"})
        EXPECT_TRUE(contains(trace, line)) << line << trace;
}

}  // namespace
