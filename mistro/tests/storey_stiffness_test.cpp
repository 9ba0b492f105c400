// The storey stiffness table of the separate frames ("/R").
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mistro_runs.h"

namespace {

using namespace mistro::testing;

// Leading blanks are skipped and text without a number gives 0, so a dash in the stiffness column
// would read as 0. The start must lie within the line, or substr throws.
double field(const std::string& line, std::size_t from, std::size_t width) {
    return std::atof(line.substr(from, width).c_str());
}

// The index is not checked here: a -1 from a failed search would turn into a huge position.
// Callers first assert that the heading was found and that enough lines follow it.
const std::string& line_at(const std::vector<std::string>& lines, long at) {
    return lines[static_cast<std::size_t>(at)];
}

TEST(MistroStoreyStiffness, TwoFramesShareTheDriftAndTheirShearsAddUpToTheStoreyShear) {
    ProgramRun r = run_example("due_telai.dat", {"/R"});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string>& lines = r.report_lines;
    const long at = find_line(lines, "    RIGIDEZZE DEI TELAI:");
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 10, static_cast<long>(lines.size()));
    EXPECT_EQ(line_at(lines, at + 2),
              "    telaio  piano       Taglio (t)     Spost.rel. (mm)     Rigidezza (t/mm)");
    // Rows: frame 1 storeys 2 and 1, an empty line, frame 2 storeys 2 and 1.
    const std::string& f1s2 = line_at(lines, at + 4);
    // Below the top storey the frame number is left blank, so this row is known by its position
    // and its storey number.
    const std::string& f1s1 = line_at(lines, at + 5);
    const std::string& f2s2 = line_at(lines, at + 7);
    const std::string& f2s1 = line_at(lines, at + 8);
    EXPECT_EQ(f1s2.substr(0, 15), "       1      2");
    EXPECT_EQ(f2s2.substr(0, 15), "       2      2");
    EXPECT_EQ(f1s1.substr(0, 15), "              1");
    // Both shears are rounded to two decimals, each by up to 0.005, so their sum may be off by
    // 0.010. The tolerance of 0.011 leaves a little room for binary rounding.
    EXPECT_NEAR(field(f1s2, 23, 9) + field(f2s2, 23, 9), 12.0, 0.011);
    EXPECT_NEAR(field(f1s1, 23, 9) + field(f2s1, 23, 9), 20.0, 0.011);
    // The drifts are compared as printed text, so they must agree in every digit shown.
    EXPECT_EQ(f1s2.substr(42, 7), f2s2.substr(42, 7));  // one drift for both frames
    EXPECT_EQ(f1s1.substr(42, 7), f2s1.substr(42, 7));
    // Stiffness = shear / drift.
    EXPECT_NEAR(field(f1s2, 62, 8), field(f1s2, 23, 9) / field(f1s2, 42, 7), 0.01);
    EXPECT_EQ(line_at(lines, at + 6), "");
    EXPECT_EQ(line_at(lines, at + 9), "");
}

// The table is printed once for each of the two load cases, and the second one is checked. Going
// down, the shear gathers the forces of the floors above: 8, 14, 18 and 20, in steps of 6, 4 and
// 2.
TEST(MistroStoreyStiffness, OneFrameCarriesTheStoreyShearAfterEveryLoadCase) {
    ProgramRun r = run_example("telaio_tre_campate.dat", {"/R"});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string>& lines = r.report_lines;
    EXPECT_EQ(count_lines(lines, "    RIGIDEZZE DEI TELAI:"), 2);
    const long first = find_line(lines, "    RIGIDEZZE DEI TELAI:");
    const long at = find_line(lines, "    RIGIDEZZE DEI TELAI:", first + 1);
    ASSERT_GT(at, first);
    ASSERT_LT(at + 8, static_cast<long>(lines.size()));
    EXPECT_EQ(line_at(lines, at + 4).substr(0, 32), "       1      4             8.00");
    EXPECT_EQ(line_at(lines, at + 5).substr(0, 32), "              3            14.00");
    EXPECT_EQ(line_at(lines, at + 6).substr(0, 32), "              2            18.00");
    EXPECT_EQ(line_at(lines, at + 7).substr(0, 32), "              1            20.00");
}

// Bay 2 has the 0 x 0 section on floor 2 but a real beam on floor 1, and that one beam keeps
// column 3 in the same frame. The forces 6 and 4 give storey shears of 6 and 10.
TEST(MistroStoreyStiffness, ZeroInertiaOnSomeFloorsOnlyLeavesOneFrame) {
    std::string data = dat({"\"T\" 2 3", "1 2 3 0", "3 3", "5 5", "300000", ".3 .5", ".4 .4", "0 0", "1 3",
                            "1 1", "2 2 2", "2 2 2", "0 0 1", "6 4"});
    ProgramRun r = run_mistro(data, {"/R"});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string>& lines = r.report_lines;
    const long at = find_line(lines, "    RIGIDEZZE DEI TELAI:");
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 8, static_cast<long>(lines.size()));
    EXPECT_EQ(line_at(lines, at + 4).substr(0, 32), "       1      2             6.00");
    EXPECT_EQ(line_at(lines, at + 5).substr(0, 32), "              1            10.00");
    EXPECT_EQ(line_at(lines, at + 6), "");
    // A second frame would have its rows here and on the next line, so empty lines show that there
    // is none.
    EXPECT_EQ(line_at(lines, at + 7), "");
    EXPECT_EQ(line_at(lines, at + 8), "");
}

// Zero loads: no drift, so a dash stands for the stiffness.
TEST(MistroStoreyStiffness, ZeroDriftPrintsADashForTheStiffness) {
    ProgramRun r = run_mistro(regular_data(2, 1, "1 0 0\r\n0\r\n"), {"/R"});
    ASSERT_EQ(r.status, 0) << r.console;
    // The dash stands at position 69, where the last digit of a stiffness would be, so the row
    // keeps its width of 70.
    expect_block(r.report_lines,
                 {"    RIGIDEZZE DEI TELAI:", "",
                  "    telaio  piano       Taglio (t)     Spost.rel. (mm)     Rigidezza (t/mm)", "",
                  "       1      1             0.00            0.000                    -", "", "", ""});
}

}  // namespace
