// Whole runs on the results: member end actions and their signs, support actions
// and equilibrium, units, storey stiffness.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::ProgramRun;
using telai::testing::run_on_data;
using telai::testing::run_on_example;

const std::string member_heading = "    asta      M1 (tm)    M2 (tm)     T1 (t)     T2 (t)     N1 (t)     N2 (t)";
const std::string support_title = "    AZIONI SUI VINCOLI ( ED EVENTUALE SQUILIBRIO DEI NODI )";
const std::string displacement_title = "    SPOSTAMENTI E ROTAZIONI DEI NODI";

// The numbers of a report row.
std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    double d;
    while (in >> d) v.push_back(d);
    return v;
}

// Rows of the table that starts 4 lines after its title (heading, empty line),
// up to the first empty line, keyed by their first number.
std::map<long, std::vector<double>> table(const std::vector<std::string>& report, const std::string& title,
                                          long occurrence = 1) {
    long at = -1;
    for (long n = 0; n < occurrence; ++n) at = find_line(report, title, at + 1);
    std::map<long, std::vector<double>> rows;
    if (at < 0) return rows;
    for (auto i = static_cast<std::size_t>(at + 4); i < report.size() && !report[i].empty(); ++i) {
        auto v = numbers(report[i]);
        rows[std::lround(v.at(0))] = std::vector<double>(v.begin() + 1, v.end());
    }
    return rows;
}

std::string clamped_member(const char* end1, const char* end2) {
    return std::string("\"ASTA INCASTRATA\"\r\n2 1 0 1\r\n") + end1 + " 111\r\n" + end2 +
           " 111\r\n300000\r\n.3 .5\r\n1 2 1\r\n";
}

TEST(KorvelMemberActions, ClampedMemberUnderAnUpwardLoadFromLeftToRight) {
    ProgramRun r =
        run_on_data("korvel", clamped_member("0 0", "6 0") + "0 1\r\n1 0 1\r\n1 1\r\n1 0 -5 0\r\n1 0 1\r\n");
    ASSERT_EQ(r.status, 0) << r.console;
    // M1 = M2 = +L^2/12, T1 = -L/2, T2 = +L/2: an upward load stretches the lower side at the ends.
    long h = find_line(r.report_lines, member_heading);
    ASSERT_NE(h, -1);
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(h + 2)],
              "      1         3.000      3.000     -3.000      3.000      0.000      0.000");
    // The supports take the load: Fy = +L/2 at each end, M = +-L^2/12.
    long s = find_line(r.report_lines, support_title);
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(s + 4)], "      1          0.000        3.000        3.000");
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(s + 5)], "      2          0.000        3.000       -3.000");
    // A nodal load on a fixed direction goes straight to the support.
    s = find_line(r.report_lines, support_title, s + 1);
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(s + 4)], "      1          0.000       -2.000        3.000");
}

TEST(KorvelMemberActions, SameMemberDescribedFromRightToLeftFollowsItsOwnAxes) {
    ProgramRun r = run_on_data("korvel", clamped_member("6 0", "0 0") + "0 1\r\n1 0 1\r\n");
    ASSERT_EQ(r.status, 0) << r.console;
    long h = find_line(r.report_lines, member_heading);
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(h + 2)],
              "      1        -3.000     -3.000      3.000     -3.000      0.000      0.000");
}

TEST(KorvelMemberActions, SimplySupportedMemberOfLengthFour) {
    ProgramRun r = run_on_data("korvel",
                               "\"APPOGGI\"\r\n2 1 0 1\r\n0 0 110\r\n4 0 010\r\n300000\r\n.3 .5\r\n1 2 1\r\n"
                               "0 1\r\n1 0 -1\r\n");
    ASSERT_EQ(r.status, 0) << r.console;
    auto actions = table(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE");
    const std::vector<double> expected = {0, 0, 2, -2, 0, 0};   // M1 M2 T1 T2 N1 N2
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(actions[1].at(k), expected[k], 0.0015) << k;
    auto supports = table(r.report_lines, support_title);
    EXPECT_NEAR(supports[1].at(1), -2.0, 0.0015);
    EXPECT_NEAR(supports[2].at(1), -2.0, 0.0015);
    // End rotations q L^3 / (24 E I) = 64 / (24 x 9375): clockwise at the start.
    auto moves = table(r.report_lines, displacement_title);
    EXPECT_NEAR(moves[1].at(2), -100 * 64.0 / (24 * 9375.0), 0.00015);
    EXPECT_NEAR(moves[2].at(2), 100 * 64.0 / (24 * 9375.0), 0.00015);
}

// A column with a rotational spring k = 1000 at its base under M = 10 there:
// the base turns by 10 / (k + 4EI/L) and passes k times that to its spring.
TEST(KorvelSupportActions, ElasticSupportReportsTheSpringForce) {
    ProgramRun r = run_on_data("korvel",
                               "\"MOLLA\"\r\n2 1 0 1\r\n0 0 11C, 1000\r\n0 3 111\r\n300000\r\n.3 .3\r\n1 2 1\r\n"
                               "1 0\r\n1 0 0 10\r\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const double theta = 10.0 / (1000.0 + 2700.0);   // 4EI/L = 4 x 3e6 x 0.000675 / 3
    long s = find_line(r.report_lines, support_title);
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(s + 4)], "      1          3.649        0.000        2.703");
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(s + 5)], "      2         -3.649        0.000       -3.649");
    EXPECT_NEAR(1000 * theta, 2.7027, 1e-4);
    EXPECT_NEAR(1350 * theta, 3.6486, 1e-4);   // 6EI/L^2 and 2EI/L times the rotation
    EXPECT_NE(find_line(r.report_lines, "      1          0.0000     0.0000     0.2703"), -1);
}

TEST(KorvelUnits, SiUnitsWithShearDeformationReportGOf13500) {
    ProgramRun r = run_on_data("korvel",
                               "\"SI\"\r\n2 1 0 1\r\n0 0 111\r\n0 3 000\r\n30000\r\n.3 .5\r\n1 2 1\r\n1 0\r\n2 10 0 0\r\n",
                               {.args = {"/si/C/D"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NE(find_line(r.report_lines, "calcolo con deformabilit\x85 a taglio:    G =  13500 "), -1);
    EXPECT_NE(find_line(r.report_lines, "    Modulo di elasticit\x85 =  30000  N/mm2 "), -1);
    EXPECT_NE(find_line(r.report_lines, "    Modulo di elasticit\x85 tangenziale =  13500  N/mm2 "), -1);
    EXPECT_NE(find_line(r.report_lines, "    nodo       Fx (kN)      Fy (kN)      M (kNm)"), -1);
    EXPECT_NE(find_line(r.report_lines, "      2          10.0          0.0          0.0"), -1);
    EXPECT_NE(find_line(r.report_lines, "    asta      M1(kNm)    M2(kNm)     T1(kN)     T2(kN)     N1(kN)     N2(kN)"), -1);
    // Cantilever of 3 m under 10 kN at its top: base moment 30 kNm, shear 10 kN.
    auto supports = table(r.report_lines, support_title);
    EXPECT_NEAR(supports[1].at(0), 10.0, 0.005);
    EXPECT_NEAR(std::fabs(supports[1].at(2)), 30.0, 0.005);
    EXPECT_NE(find_line(r.report_lines, "    nodo        Fx(kN)       Fy(kN)       M(kNm)"), -1);
}

TEST(KorvelStoreyStiffness, ForcesTenTwentyThirtyGiveShearsSixtyFiftyThirty) {
    ProgramRun r = run_on_example("korvel", "examples/korvel/telaio_tre_piani.dat", {.args = {"/R"}});
    ASSERT_EQ(r.status, 0) << r.console;
    long t = find_line(r.report_lines, "RIGIDEZZA DEL TELAIO AI VARI PIANI");
    ASSERT_NE(t, -1);
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(t + 2)], "piano   taglio    spost.rel.    rigidezza");
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(t + 4)].substr(0, 15), "  1       60.00");
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(t + 5)].substr(0, 15), "  2       50.00");
    EXPECT_EQ(r.report_lines[static_cast<std::size_t>(t + 6)].substr(0, 15), "  3       30.00");
    // Each row: drift = this floor's displacement minus the one below, stiffness = shear / drift.
    auto moves = table(r.report_lines, displacement_title);
    const double floor_x[] = {0, moves[5].at(0), moves[9].at(0), moves[13].at(0)};
    const double shear[] = {0, 60, 50, 30};
    for (int l = 1; l <= 3; ++l) {
        auto row = numbers(r.report_lines[static_cast<std::size_t>(t + 3 + l)]);
        EXPECT_NEAR(row[2], floor_x[l] - floor_x[l - 1], 0.00015) << l;
        EXPECT_NEAR(row[3], 0.001 * shear[l] / ((floor_x[l] - floor_x[l - 1]) / 100), row[3] * 1e-3) << l;
    }
}

TEST(KorvelStoreyStiffness, LoadConditionWithoutNodalLoadsPrintsTheHeadingsOnly) {
    ProgramRun r = run_on_example("korvel", "examples/korvel/portale.dat", {.args = {"/R"}});
    ASSERT_EQ(r.status, 0) << r.console;
    long first = find_line(r.report_lines, "RIGIDEZZA DEL TELAIO AI VARI PIANI");
    long t = find_line(r.report_lines, "RIGIDEZZA DEL TELAIO AI VARI PIANI", first + 1);
    ASSERT_NE(t, -1);
    const std::vector<std::string> tail(r.report_lines.begin() + t, r.report_lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"RIGIDEZZA DEL TELAIO AI VARI PIANI", "",
                                              "piano   taglio    spost.rel.    rigidezza", "", "", ""}));
}

TEST(KorvelStoreyStiffness, StoreyWithoutDriftStopsAfterTheRowsBeforeIt) {
    // Two records on nodes of the same inextensible beam: the second storey has no drift.
    auto example = [](const char* name) {
        return telai::testing::read_file(telai::testing::source_path(std::string("examples/korvel/") + name));
    };
    ProgramRun beam = run_on_data("korvel", example("portale_traverso.dat") + "2 0\r\n2 10 0 0\r\n3 5 0 0\r\n",
                                  {.args = {"/R"}});
    EXPECT_EQ(beam.status, 2);
    EXPECT_TRUE(contains(beam.console, "Division by zero in KORVEL (piano 2)")) << beam.console;
    EXPECT_EQ(beam.report_lines.back().substr(0, 15), "  1       15.00");
    // A storey node fixed horizontally has displacement 0, hence no drift either;
    // with no shear (0 / 0) the stop is the same.
    ProgramRun fixed = run_on_data("korvel", example("portale.dat") + "1 0\r\n1 0 0 0\r\n", {.args = {"/R"}});
    EXPECT_EQ(fixed.status, 2);
    EXPECT_TRUE(contains(fixed.console, "Division by zero in KORVEL (piano 1)")) << fixed.console;
    EXPECT_EQ(fixed.report_lines.back(), "");
    EXPECT_EQ(fixed.report_lines[fixed.report_lines.size() - 2], "piano   taglio    spost.rel.    rigidezza");
}

// Sum of every row of the support table (supports and out-of-balance of free
// nodes) against the applied loads: forces and moment about the origin.
void expect_global_equilibrium(const ProgramRun& r, long condition, double fx, double fy, double moment) {
    auto nodes = table(r.report_lines, "    COORDINATE E VINCOLI DEI NODI");
    auto supports = table(r.report_lines, support_title, condition);
    ASSERT_FALSE(supports.empty());
    double sx = 0, sy = 0, sm = 0;
    for (const auto& [node, v] : supports) {
        const double x = nodes.at(node).at(0), y = nodes.at(node).at(1);
        sx += v[0];
        sy += v[1];
        sm += v[2] + x * v[1] - y * v[0];
    }
    EXPECT_NEAR(sx, fx, 0.02) << "condition " << condition;
    EXPECT_NEAR(sy, fy, 0.02) << "condition " << condition;
    EXPECT_NEAR(sm, moment, 0.3) << "condition " << condition;
}

TEST(KorvelEquilibrium, SupportActionsOfTheThreeStoreyFrameBalanceTheLoads) {
    ProgramRun r = run_on_example("korvel", "examples/korvel/telaio_tre_piani.dat");
    ASSERT_EQ(r.status, 0) << r.console;
    // Storey forces 10, 20, 30 at heights 3.5, 6.5, 9.5.
    expect_global_equilibrium(r, 1, 60, 0, -(3.5 * 10 + 6.5 * 20 + 9.5 * 30));
    // 5 t at the top, -4 t/m on nine beams of 5 m centred at x = 2.5, 7.5, 12.5.
    expect_global_equilibrium(r, 2, 5, -180, -9.5 * 5 - 3 * 20 * (2.5 + 7.5 + 12.5));
}

TEST(KorvelEquilibrium, GableFrameUnderLoadsPerMetreOfItsInclinedMembers) {
    ProgramRun r = run_on_example("korvel", "examples/korvel/capanna.dat");
    ASSERT_EQ(r.status, 0) << r.console;
    const double rafter = std::sqrt(20.0);   // each rafter 4 x 2 m, -2 t per metre of member
    expect_global_equilibrium(r, 1, 8, 0, -4 * 8);
    expect_global_equilibrium(r, 2, 0, -4 * rafter, -2 * rafter * (2 + 6));
}

}  // namespace
