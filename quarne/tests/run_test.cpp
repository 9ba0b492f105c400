// QUARNE run from end to end through a pipe: the report lines of small buildings
// whose figures are worked out by hand, the unit labels and the fatal stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::ProgramRun;
using telai::testing::RunSetup;
using telai::testing::contains;
using telai::testing::has_line;
using telai::testing::run_on_data;

// Plan 20 m × 10 m: frames parallel to x at y = 0 and 10, parallel to y at x = 0
// and 20, all of stiffness 100. Stiffness centre (10, 5), J = 5000 + 20000.
std::string symmetric_storey(const std::string& force) {
    return "2, 2, 1\r\n0, 10\r\n0, 20\r\n100, 100\r\n100, 100\r\n" + force + "\r\n";
}

// A force of 50 t at (10, 6), 1 m off the centre along y: e = 1, M = 50 tm;
// torsional shares k·M·(y − 5)/J = ∓1 in the x frames, −k·M·(x − 10)/J = ±2 in
// the y frames; r = √(25000/200) = 11.18, ratios to the extents 10 and 20.
TEST(QuarneSymmetricBuilding, ForceMovedOneMetreGivesTheWholeStoreyBlock) {
    const ProgramRun run = run_on_data("quarne", symmetric_storey("50, 10, 6"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.console, "Elaborazione terminata"));
    const std::vector<std::string> expected = {
        "    PIANO  1 ",
        "",
        "",
        "    forza    50.00 t      posizione :      x  = 10.00 m      y  =  6.00 m",
        "",
        "    taglio   50.00 t      posizione :      xQ = 10.00 m      yQ =  6.00 m",
        "",
        "    baricentro rigidezze :                 xG = 10.00 m      yG =  5.00 m",
        "",
        "    somma e momento d'inerzia rigidezze :    200.00     200.00   25000.00",
        "",
        "",
        "             FORZE IN DIREZIONE X",
        "",
        "    eccentricit\x85 :                         ex =  1.00 m      Ex =  0.1000",
        "    raggio d'inerzia delle rigidezze :    rkx = 11.18 m     Rkx =  1.1180",
        "",
        "    Qx =  50.00 t       Qy =   0.00 t       M =   50.00 tm ",
        "",
        "      TELAI PARALLELI ALL'ASSE X",
        "    telaio      ordinata     rigidezza     taglio",
        "       1          0.00 m      100.00        25.00  +   -1.00   =  24.00 t ",
        "       2         10.00 m      100.00        25.00  +    1.00   =  26.00 t ",
        "",
        "      TELAI PARALLELI ALL'ASSE Y",
        "    telaio       ascissa     rigidezza     taglio",
        "       1          0.00 m      100.00         0.00  +    2.00   =   2.00 t ",
        "       2         20.00 m      100.00         0.00  +   -2.00   =  -2.00 t ",
        "",
        "",
        "             FORZE IN DIREZIONE Y",
        "",
        "    eccentricit\x85 :                         ey =  0.00 m      Ey =  0.0000",
        "    raggio d'inerzia delle rigidezze :    rky = 11.18 m     Rky =  0.5590",
        "",
        "    Qx =   0.00 t       Qy =  50.00 t       M =    0.00 tm ",
        "",
        "      TELAI PARALLELI ALL'ASSE X",
        "    telaio      ordinata     rigidezza     taglio",
        "       1          0.00 m      100.00         0.00  +    0.00   =   0.00 t ",
        "       2         10.00 m      100.00         0.00  +    0.00   =   0.00 t ",
        "",
        "      TELAI PARALLELI ALL'ASSE Y",
        "    telaio       ascissa     rigidezza     taglio",
        "       1          0.00 m      100.00        25.00  +    0.00   =  25.00 t ",
        "       2         20.00 m      100.00        25.00  +    0.00   =  25.00 t ",
        "",
        "",
        "",
    };
    EXPECT_EQ(run.report_lines, expected);
}

// At the stiffness centre nothing twists; the torsional shares come out as zeros
// of either sign and must all print as plain zeros.
TEST(QuarneSymmetricBuilding, ForceAtTheCentreGivesHalfTheShearToEachLoadedFrame) {
    const ProgramRun run = run_on_data("quarne", symmetric_storey("50, 10, 5"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(has_line(run.report_lines, "    eccentricit\x85 :                         ex =  0.00 m      Ex =  0.0000"));
    EXPECT_TRUE(has_line(run.report_lines, "    Qx =  50.00 t       Qy =   0.00 t       M =    0.00 tm "));
    EXPECT_TRUE(has_line(run.report_lines, "       1          0.00 m      100.00        25.00  +    0.00   =  25.00 t "));
    EXPECT_TRUE(has_line(run.report_lines, "       2         20.00 m      100.00         0.00  +    0.00   =   0.00 t "));
    for (const auto& line : run.report_lines) EXPECT_FALSE(contains(line, "-0.00")) << line;
}

// Top storey 30 t at (4, 2), storey 1 adds 10 t at (8, 6): 40 t at
// ((30·4 + 10·8)/40, (30·2 + 10·6)/40) = (5, 3).
TEST(QuarneTwoStoreys, LowerShearIsBothForcesAtTheirWeightedPoint) {
    const ProgramRun run = run_on_data(
        "quarne", "2, 2, 2\r\n0, 10\r\n0, 20\r\n100, 100\r\n100, 100\r\n30, 4, 2\r\n"
        "100, 100\r\n100, 100\r\n10, 8, 6\r\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.report_lines.size(), 56u);
    EXPECT_EQ(run.report_lines[0], "    PIANO  2 ");
    const std::size_t second = 49;   // one block of a 2 + 2 frame storey
    EXPECT_EQ(run.report_lines[second], "    PIANO  1 ");
    EXPECT_EQ(run.report_lines[second + 3], "    forza    10.00 t      posizione :      x  =  8.00 m      y  =  6.00 m");
    EXPECT_EQ(run.report_lines[second + 5], "    taglio   40.00 t      posizione :      xQ =  5.00 m      yQ =  3.00 m");
}

TEST(QuarneUnitLabels, SiSwitchInSmallLettersGivesKilonewtons) {
    RunSetup small_letters;
    small_letters.args = {"/si"};
    const ProgramRun si = run_on_data("quarne", symmetric_storey("50, 10, 6"), small_letters);
    EXPECT_EQ(si.status, 0);
    EXPECT_TRUE(has_line(si.report_lines, "    forza    50.00 kN     posizione :      x  = 10.00 m      y  =  6.00 m"));
    EXPECT_TRUE(has_line(si.report_lines, "    Qx =  50.00 kN      Qy =   0.00 kN      M =   50.00 kNm"));
    EXPECT_TRUE(has_line(si.report_lines, "       1          0.00 m      100.00        25.00  +   -1.00   =  24.00 kN"));
}

// Each stop keeps the report lines written before it and writes nothing of the
// line being computed.
struct Stop {
    const char* what;
    std::string data;
    const char* text;               // on the console
    std::vector<std::string> tail;  // last report lines, empty: no report at all
};

TEST(QuarneFatalStops, EndTheRunAfterTheLinesAlreadyWritten) {
    const std::vector<std::string> before_ex = {"", "             FORZE IN DIREZIONE X", ""};
    const std::vector<Stop> stops = {
        {"no force on the top storey", symmetric_storey("0, 10, 6"), "Overflow", {}},
        {"frames along x without stiffness",
         "2, 2, 1\r\n0, 10\r\n0, 20\r\n0, 0\r\n100, 100\r\n50, 10, 6\r\n", "Overflow", {}},
        {"frames along y without stiffness on the lower storey",
         "2, 2, 2\r\n0, 10\r\n0, 20\r\n100, 100\r\n100, 100\r\n30, 4, 2\r\n"
         "100, 100\r\n0, 0\r\n10, 8, 6\r\n",
         // last row of the top storey: 15 t + (−k·M·10/J, M = 6·30) = 15 − 7.2
         "Overflow", {"       2         20.00 m      100.00        15.00  +   -7.20   =   7.80 t ", "", "", ""}},
        {"a single frame along x, eccentric",
         "1, 2, 1\r\n5\r\n0, 20\r\n100\r\n100, 100\r\n50, 10, 6\r\n", "Division by zero", before_ex},
        {"a single frame along x, no eccentricity",
         "1, 2, 1\r\n5\r\n0, 20\r\n100\r\n100, 100\r\n50, 10, 5\r\n", "Overflow", before_ex},
        {"21 frames along x",
         "21, 2, 1\r\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\r\n0, 20\r\n",
         "Subscript out of range", {}},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.what);
        const ProgramRun run = run_on_data("quarne", stop.data);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(contains(run.console, stop.text)) << run.console;
        EXPECT_FALSE(contains(run.console, "Elaborazione terminata"));
        if (stop.tail.empty()) {
            EXPECT_TRUE(run.report_lines.empty());
        } else {
            ASSERT_GE(run.report_lines.size(), stop.tail.size());
            const std::vector<std::string> tail(run.report_lines.end() - static_cast<long>(stop.tail.size()),
                                                run.report_lines.end());
            EXPECT_EQ(tail, stop.tail);
        }
    }
}

// The trace names each value by frame and storey, storeys from the top down as
// they are given; a tab between two numbers joins them into one.
TEST(QuarneTrace, NamesEveryValueAndShowsATabJoiningTwoNumbers) {
    const ProgramRun r = telai::testing::run_on_example("quarne", "examples/quarne/quattro_piani.dat",
                                                        {.args = {"--trace", "t.txt"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string trace = telai::testing::read_file(r.dir + "/t.txt");
    for (const char* line : {"riga 1, colonna 7: numero dei piani = 4\n",
                             "riga 2, colonna 7: ordinata y del telaio 3 parallelo a x = 9\n",
                             "riga 4, colonna 22: rigidezza del telaio 4 parallelo a x del piano 4 = 1.920\n",
                             "riga 15, colonna 1: forza del piano 1 = 16.78\n"})
        EXPECT_TRUE(contains(trace, line)) << line << trace;

    const ProgramRun joined = run_on_data("quarne", symmetric_storey("50\t10, 6"), {.args = {"--trace", "t.txt"}});
    EXPECT_EQ(joined.status, 2) << joined.console;   // the point's y is missing
    const std::string joined_trace = telai::testing::read_file(joined.dir + "/t.txt");
    for (const char* line : {"riga 6, colonna 1: forza del piano 1 = 50<TAB>10 (letto come 5010)\n",
                             "riga 6, colonna 8: x del punto di applicazione della forza del piano 1 = 6\n"})
        EXPECT_TRUE(contains(joined_trace, line)) << line << joined_trace;
}

}  // namespace
