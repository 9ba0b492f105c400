/*
 * Runs the duraz program on small data files and checks its exit status, console text and report.
 * Most cases go through run_duraz, which writes the data, answers the two questions and reads the
 * report back. The missing-file and console cases call run_binary themselves, as they need another
 * file name or no report file. A good run must end with status 0, a fatal one with 2.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "model.h"
#include "run_binary.h"

namespace {

using telai::testing::read_file;
using telai::testing::report_lines;
using telai::testing::run_binary;
using telai::testing::temp_dir;
using telai::testing::write_file;

// Factors multiply to 0.084, so 100 t gives 8.4 t before gamma. Levels 3, 6 and 9 m give gamma
// 0.5, 1 and 1.5, hence 4.2, 8.4 and 12.6 t.
const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";

struct DurazRun {
    telai::testing::RunResult result;
    std::vector<std::string> report;
    std::string dir;
};

// The report is read back under its name in capitals although the default answer is in small
// letters, so the program must capitalise it. With another unit, report does not hold that unit's
// output.
DurazRun run_duraz(const std::string& data, const std::vector<std::string>& args = {},
              const std::string& unit = "rapporto.txt") {
    DurazRun r;
    r.dir = temp_dir("duraz");
    write_file(r.dir + "/dati.dat", data);
    r.result = run_binary("duraz", args, "dati.dat\n" + unit + "\n", r.dir);
    r.report = report_lines(read_file(r.dir + "/RAPPORTO.TXT"));
    return r;
}

TEST(Duraz, ThreeStoreysOf100tGiveTheWorkedForces) {
    DurazRun r = run_duraz(three_storeys);
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    // Three floors and the two closing empty lines; asserted because the checks below index up to
    // 4.
    ASSERT_EQ(r.report.size(), 5u);
    EXPECT_EQ(r.report[0], "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t");
    EXPECT_EQ(r.report[1], "piano  2    W = 100.00 t    h =  6.00 m    gamma = 1.000    F =  8.40 t");
    EXPECT_EQ(r.report[2], "piano  1    W = 100.00 t    h =  3.00 m    gamma = 0.500    F =  4.20 t");
    EXPECT_EQ(r.report[3], "");
    EXPECT_EQ(r.report[4], "");
    EXPECT_NE(r.result.console.find("Elaborazione terminata"), std::string::npos);
}

TEST(Duraz, SiSwitchInSmallLettersChangesOnlyTheTemplates) {
    DurazRun r = run_duraz(three_storeys, {"/si"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    EXPECT_EQ(r.report[0], "piano  3    W =  100.0 kN    h =  9.00 m    gamma = 1.500    F =  12.6 kN");
    EXPECT_EQ(r.report[2], "piano  1    W =  100.0 kN    h =  3.00 m    gamma = 0.500    F =   4.2 kN");
}

// gamma = 4 * 250 / (250 * 4) = 1, so F = 0.1 * 2 * 1.5 * 250 = 75. The factors are separated by
// spaces here, not commas.
TEST(Duraz, SingleStoreyHasGammaOneAndTheProductOfTheFactors) {
    DurazRun r = run_duraz("1\r\n0.1 2 1 1.5 1\r\n4\r\n250\r\n");
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    EXPECT_EQ(r.report[0], "piano  1    W = 250.00 t    h =  4.00 m    gamma = 1.000    F = 75.00 t");
}

TEST(Duraz, LineFeedOnlyFileReadsLikeTheDosFile) {
    DurazRun r = run_duraz("3\n0.07, 1, 1, 1.2, 1\n3, 3, 3\n100, 100, 100\n");
    ASSERT_EQ(r.result.status, 0);
    EXPECT_EQ(r.report[0], "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t");
}

// what is both the failure message and the test name, so it must be unique and hold no spaces;
// text is the message up to " in DURAZ".
struct FatalCase {
    const char* what;
    const char* data;
    const char* text;
};

class DurazFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(DurazFatal, StopsBeforeTheOutputUnitIsOpened) {
    const FatalCase& c = GetParam();
    DurazRun r = run_duraz(c.data);
    EXPECT_EQ(r.result.status, 2) << c.what;
    EXPECT_NE(r.result.console.find(std::string(c.text) + " in DURAZ"), std::string::npos) << r.result.console;
    EXPECT_NE(r.result.console.find("Hit any key to return to system"), std::string::npos);
    // Opening for reading creates nothing, so a null result shows that the run left no report.
    FILE* f = std::fopen((r.dir + "/RAPPORTO.TXT").c_str(), "rb");
    EXPECT_EQ(f, nullptr) << c.what;
    if (f) std::fclose(f);
}

// Weights 2 and -1 at levels 3 and 6 m give 6 - 6 = 0 under a nonzero numerator: division by zero.
// With all weights zero the quotient is 0 / 0, expected as Overflow.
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

TEST(Duraz, MissingDataFileIsFileNotFound) {
    std::string dir = temp_dir("duraz");
    auto r = run_binary("duraz", {}, "manca.dat\n\n", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.console.find("File not found in DURAZ"), std::string::npos);
}

// The answer "con" must be taken as CON, and the line must end in CR LF on the console too.
TEST(Duraz, ReportOnConIsWrittenOnTheScreenWithFileBytes) {
    std::string dir = temp_dir("duraz");
    write_file(dir + "/dati.dat", three_storeys);
    auto r = run_binary("duraz", {}, "dati.dat\ncon\n", dir);
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.console.find("piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t\r\n"),
              std::string::npos);
}

}  // namespace
