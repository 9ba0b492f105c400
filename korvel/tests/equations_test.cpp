// Whole runs on the equations of a frame: their count and band on the console,
// the stops of a frame with too many of them or with a section the shear
// deformation cannot use, and of a frame that is a mechanism.
#include <gtest/gtest.h>

#include <string>

#include "testing/lines.h"
#include "testing/program_run.h"

namespace {

using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::run_on_data;
using telai::testing::run_on_example;

TEST(KorvelEquations, ConsoleLinesOfThePortalFrames) {
    auto plain = run_on_example("korvel", "examples/korvel/portale.dat");
    ASSERT_EQ(plain.status, 0) << plain.console;
    EXPECT_TRUE(contains(plain.console,
                         "\n\n   6 incognite (compresi  0 spostamenti di traversi)\n"
                         "semibanda:    5           banda:   11\n\n"))
        << plain.console;
    auto beam = run_on_example("korvel", "examples/korvel/portale_traverso.dat");
    ASSERT_EQ(beam.status, 0) << beam.console;
    EXPECT_TRUE(contains(beam.console,
                         "   5 incognite (compresi  1 spostamenti di traversi)\n"
                         "semibanda:    3           banda:    7\n"));
}

// 301 equations too many: 201 free nodes in a row after a clamped one.
TEST(KorvelEquations, MoreThan600EquationsStopAfterTheDataReport) {
    std::string d = "\"TROPPE INCOGNITE\"\r\n202 201 0 1\r\n0 0 111\r\n";
    for (int i = 1; i <= 201; ++i) d += std::to_string(i) + " 0 000\r\n";
    d += "300000\r\n.3 .5\r\n";
    for (int m = 1; m <= 201; ++m) d += std::to_string(m) + " " + std::to_string(m + 1) + " 1\r\n";
    auto r = run_on_data("korvel", d);
    EXPECT_EQ(r.status, 1) << r.console;
    EXPECT_TRUE(contains(r.console, "\nnumero eccessivo di incognite\nSTOP in KORVEL")) << r.console;
    EXPECT_FALSE(contains(r.console, "semibanda"));
    EXPECT_NE(find_line(r.report_lines, "    DATI RELATIVI ALLE TRAVI"), -1);
}

// A section without area is a sound frame datum until the shear term 8 I / (A L^2)
// of a member needs it: the data report is printed, then the member is named
// when the assembly reaches it.
TEST(KorvelEquations, SectionWithoutAreaUnderShearStopsWhenTheAssemblyReachesItsMember) {
    const std::string d = "\"AREA\"\r\n3 2 0 2\r\n0 0 111\r\n0 3 000\r\n4 3 000\r\n300000\r\n"
                          ".3 .5 .3 0\r\n1 2 1\r\n2 3 2\r\n1 0\r\n2 1 0 0\r\n";
    auto shear = run_on_data("korvel", d, {.args = {"/D"}});
    EXPECT_EQ(shear.status, 1) << shear.console;
    EXPECT_TRUE(contains(shear.console, "\nsezione di area nulla per l'asta  2 \nSTOP in KORVEL"))
        << shear.console;
    EXPECT_TRUE(contains(shear.console, "banda:   11\n\nsezione di area nulla")) << shear.console;
    EXPECT_NE(find_line(shear.report_lines,
                        "      2     2   3         0.30         0.00        0.0000        0.000000"),
              -1);
    EXPECT_NE(find_line(shear.report_lines, "    Modulo di elasticit\x85 tangenziale =  135000  kg/cm2"), -1);
    EXPECT_EQ(find_line(shear.report_lines, "    CARICHI NODALI"), -1);
    // Without /D the section is only a member without stiffness: no such message.
    auto plain = run_on_data("korvel", d);
    EXPECT_FALSE(contains(plain.console, "sezione di area nulla")) << plain.console;
    // A member assembled before it that cannot be stored stops the run first.
    const std::string huge = "\"AREA\"\r\n3 2 0 2\r\n0 0 111\r\n0 3 000\r\n4 3 000\r\n3E37\r\n"
                             "1 100 .3 0\r\n1 2 1\r\n2 3 2\r\n1 0\r\n2 1 0 0\r\n";
    auto overflow = run_on_data("korvel", huge, {.args = {"/D"}});
    EXPECT_EQ(overflow.status, 2) << overflow.console;
    EXPECT_TRUE(contains(overflow.console, "\nOverflow in KORVEL (assemblaggio della matrice di rigidezza)\n"))
        << overflow.console;
    EXPECT_FALSE(contains(overflow.console, "sezione di area nulla"));
}

// A frame that is a mechanism: the stop names the node and direction of the
// equation whose pivot is zero. An unconnected node free in x is divided by only
// in the solve, after the load report of the first load condition.
TEST(KorvelEquations, MechanismStopsWithTheNodeAndDirection) {
    const std::string frame =
        "\"MECCANISMO\"\r\n3 1 0 1\r\n0 0 111\r\n4 0 111\r\n9 9 011\r\n300000\r\n.3 .5\r\n1 2 1\r\n";
    auto no_load = run_on_data("korvel", frame);
    EXPECT_EQ(no_load.status, 0) << no_load.console;
    auto loaded = run_on_data("korvel", frame + "1 0\r\n3 0 0 0\r\n");
    EXPECT_EQ(loaded.status, 2);
    EXPECT_TRUE(contains(loaded.console, "Division by zero in KORVEL (nodo 3, direzione 1)")) << loaded.console;
    EXPECT_NE(find_line(loaded.report_lines, "    CARICHI NODALI"), -1);
    EXPECT_EQ(find_line(loaded.report_lines, "    SPOSTAMENTI E ROTAZIONI DEI NODI"), -1);

    auto free_node = run_on_data(
        "korvel", "\"NODO ISOLATO\"\r\n3 1 0 1\r\n0 0 111\r\n4 0 000\r\n9 9 000\r\n300000\r\n.3 .5\r\n1 2 1\r\n");
    EXPECT_EQ(free_node.status, 2);
    EXPECT_TRUE(contains(free_node.console, "Division by zero in KORVEL (nodo 3, direzione 3)"))
        << free_node.console;

    // Both beams list the same nodes: the first keeps an equation without stiffness.
    auto phantom = run_on_data(
        "korvel",
        "\"TRAVERSI RIPETUTI\"\r\n4 3 2 1\r\n0 0 111\r\n0 3 000\r\n5 3 000\r\n5 0 111\r\n2 3 0\r\n2 3 0\r\n"
        "300000\r\n.3 .5\r\n1 2 1\r\n2 3 1\r\n4 3 1\r\n1 0\r\n2 10 0 0\r\n");
    EXPECT_EQ(phantom.status, 2);
    EXPECT_TRUE(contains(phantom.console, "Division by zero in KORVEL (traverso 1)")) << phantom.console;
}

}  // namespace
