// Whole runs on the report layout: exact lines worked out by hand from the templates.
#include <gtest/gtest.h>

#include "building_data.h"
#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using dulik_test::BuildingData;
using dulik_test::FrameData;
using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::ProgramRun;
using telai::testing::run_on_data;
using Lines = std::vector<std::string>;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// The lines from the first one equal to `first`, `count` of them.
Lines section(const Lines& report, const std::string& first, std::size_t count, long from = 0) {
    // The search starts at `from` and takes the first line equal to `first`, so a heading that
    // recurs needs a later start to reach its next copy.
    long at = find_line(report, first, from);
    // A missing line comes back as a one-line list naming it. The caller's EXPECT_EQ then fails
    // with that text, and the negative index never reaches the iterator arithmetic below.
    if (at < 0) return {"<missing: " + first + ">"};
    auto begin = report.begin() + at;
    // A report that ends early gives a shorter list instead of an iterator past the end. A caller
    // can therefore ask for more lines than it expects, to prove that nothing follows.
    auto end = static_cast<std::size_t>(at) + count > report.size() ? report.end() : begin + static_cast<long>(count);
    return Lines(begin, end);
}

// One frame on columns 1 and 2, at distance 0 from the axis, with one span of 5 m and every storey
// 3 m high. The sections and the modulus stay at the defaults of BuildingData, which the expected
// tables show as 0.30 x 0.60 beams and 0.40 x 0.40 columns.
BuildingData portal(std::size_t storeys) {
    BuildingData b;
    b.frames = {FrameData{{1, 2}, 0, {5}}};
    b.heights_top_down.assign(storeys, 3.0f);
    return b;
}

// With one storey the group piano, B, H, inerzia stands once in the headings. The inertias are B
// H^3 / 12: 0.30 x 0.60^3 / 12 = 0.005400 for the beam and 0.40 x 0.40^3 / 12 = 0.002133 for the
// columns.
TEST(DulikDataReport, OneStoreyHasSingleGroupHeadings) {
    ProgramRun r = run_on_data("dulik", portal(1).text());
    ASSERT_EQ(r.status, 0) << r.console;
    const Lines expected = {
        "    EDIFICIO DI PROVA", "", "", "",
        "    ALTEZZA DEI PIANI", "", "    piano     altezza (m)", "",
        "      1         3.00", "", "", "",
        "    POSIZIONE DEI TELAI", "", "    telaio        distanza dall'asse (m)", "",
        "      1 X              0.00", "", "", "",
        "    LUCI E SEZIONI DELLE TRAVI", "",
        "    telaio  campata  luce   piano  B    H   inerzia",
        "                      (m)         (m)  (m)   (m^4) ", "",
        "      1 x    1 -  2  5.00     1  0.30 0.60 0.005400", "", "", "",
        "    SEZIONI DEI PILASTRI", "",
        "    telaio  pilastro        piano  B    H   inerzia",
        "                                  (m)  (m)   (m^4) ", "",
        "      1 x       1             1  0.40 0.40 0.002133",
        "                2             1  0.40 0.40 0.002133", "", "", "",
        "    Modulo di elasticita` =  300000  kg/cm2",
    };
    // The whole report is compared, not a section: without a load case it must end at the modulus
    // line, with no heading for loads or results.
    EXPECT_EQ(r.report_lines, expected);
    EXPECT_NE(r.console.find("FINE ELABORAZIONE"), std::string::npos);
}

// Seven floors, two to a line from the top, make the pairs 7-6, 5-4, 3-2 and a last line with
// floor 1 alone. From two storeys' worth of groups on, the headings repeat the group as well. The
// 30 blanks of a continuation line put its floor number under the 7 of the first line.
TEST(DulikDataReport, SevenStoreysFoldTwoFloorsPerLine) {
    ProgramRun r = run_on_data("dulik", portal(7).text());
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string beam = "  0.30 0.60 0.005400", column = "  0.40 0.40 0.002133";
    const Lines beams = {
        "    telaio  campata  luce   piano  B    H   inerzia  piano  B    H   inerzia",
        "                      (m)         (m)  (m)   (m^4)         (m)  (m)   (m^4) ",
        "",
        "      1 x    1 -  2  5.00     7" + beam + "    6" + beam,
        blanks(30) + "5" + beam + "    4" + beam,
        blanks(30) + "3" + beam + "    2" + beam,
        blanks(30) + "1" + beam,
        "",
    };
    EXPECT_EQ(section(r.report_lines, beams[0], beams.size()), beams);
    const Lines columns = {
        "    telaio  pilastro        piano  B    H   inerzia  piano  B    H   inerzia",
        "                                  (m)  (m)   (m^4)         (m)  (m)   (m^4) ",
        "",
        "      1 x       1             7" + column + "    6" + column,
        blanks(30) + "5" + column + "    4" + column,
        blanks(30) + "3" + column + "    2" + column,
        blanks(30) + "1" + column,
        "                2             7" + column + "    6" + column,
    };
    // The expected lines stop at the first row of column 2. That is enough to show that it follows
    // column 1 without an empty line and without repeating the frame's name.
    EXPECT_EQ(section(r.report_lines, columns[0], columns.size()), columns);
}

// The frames are listed x first, then y, and the numbering restarts at 1 for the y frames. Each
// frame here has a single column and therefore an empty list of spans.
TEST(DulikDataReport, EmptyLineBeforeTheFirstYFrameAndWhenNxIsZero) {
    BuildingData both;
    both.ny = 1;
    both.frames = {FrameData{{1}, 2.5f, {}}, FrameData{{1}, 12, {}}};
    ProgramRun r = run_on_data("dulik", both.text());
    ASSERT_EQ(r.status, 0) << r.console;
    const Lines with_x = {"    telaio        distanza dall'asse (m)", "", "      1 X              2.50", "",
                          "      1 Y             12.00", ""};
    EXPECT_EQ(section(r.report_lines, with_x[0], with_x.size()), with_x);

    BuildingData only_y;
    only_y.nx = 0;
    only_y.ny = 2;
    only_y.frames = {FrameData{{1}, 0, {}}, FrameData{{2}, 6, {}}};
    ProgramRun y = run_on_data("dulik", only_y.text());
    ASSERT_EQ(y.status, 0) << y.console;
    // Two empty lines follow the heading: the one that closes it, and the one that goes before the
    // first y frame even when no x frame was printed.
    const Lines no_x = {"    telaio        distanza dall'asse (m)", "", "", "      1 Y              0.00",
                        "      2 Y              6.00", ""};
    EXPECT_EQ(section(y.report_lines, no_x[0], no_x.size()), no_x);
}

// Beam loads go four floors to a line, so floors 5 to 2 fill the first and floor 1 wraps to the
// second, its number under the 5. The section runs on to RISULTATI, which also shows that no table
// of node moments or floor forces is printed for a case with beam loads only.
TEST(DulikLoadReport, FiveStoreysFoldFourFloorsPerLine) {
    BuildingData b = portal(5);
    ProgramRun r = run_on_data("dulik", b.text() + dulik_test::beam_load_case(b, 3));
    ASSERT_EQ(r.status, 0) << r.console;
    const Lines expected = {
        "    CARICHI", "", "", "", "    CARICHI VERTICALI", "",
        "    telaio   campata  piano  carico  piano  carico  piano  carico  piano  carico",
        "                             (t/m)          (t/m)          (t/m)          (t/m) ",
        "",
        "      1 x    1 -  2     5     3.00     4     3.00     3     3.00     2     3.00 ",
        blanks(20) + "    1     3.00 ",
        "", "", "", "", "",
        "    RISULTATI",
    };
    EXPECT_EQ(section(r.report_lines, "    CARICHI", expected.size()), expected);
}

TEST(DulikLoadReport, ThreeStoreysNodeMomentsAndFloorForces) {
    BuildingData b = portal(3);
    b.nx = 2;  // two frames in x give the storeys a torsional stiffness
    b.frames.push_back(FrameData{{3, 4}, 6, {5}});
    // The three flags announce beam loads, node moments and floor forces, in that order; here the
    // first is off, so the moments follow at once. Each storey's row has four moments, one for
    // each column of frame 1 and then of frame 2.
    std::string loads = "0, 1, 1\r\n";
    for (int i = 3; i >= 1; --i) loads += "1.5, -2, 1.5, -2\r\n";
    // One row per floor from the top, holding x, y, Fx, Fy and M. The different Fx values, 10, 7.5
    // and 2.5, would reveal floors printed in the wrong order, which the equal rows of moments
    // cannot.
    loads += "5, 3, 10, 0, 0\r\n" "5, 3, 7.5, 0, 0\r\n" "5, 3, 2.5, 0, 1.25\r\n";
    ProgramRun r = run_on_data("dulik", b.text() + loads);
    ASSERT_EQ(r.status, 0) << r.console;
    const Lines expected = {
        "    CARICHI", "", "", "", "    MOMENTI NEI NODI ", "",
        "    telaio  pilastro  piano momento  piano momento  piano momento",
        blanks(20) + "         (tm)           (tm)           (tm)  ",
        "",
        "      1 x       1       3     1.50     2     1.50     1     1.50 ",
        "                2       3    -2.00     2    -2.00     1    -2.00 ",
        "",
        "      2 x       3       3     1.50     2     1.50     1     1.50 ",
        "                4       3    -2.00     2    -2.00     1    -2.00 ",
        "", "", "", "    FORZE ORIZZONTALI", "",
        "    piano       x           y          Fx          Fy           M",
        "               (m)         (m)         (t)         (t)         (tm)",
        "",
        "      3        5.00        3.00       10.00        0.00        0.00",
        "      2        5.00        3.00        7.50        0.00        0.00",
        "      1        5.00        3.00        2.50        0.00        1.25",
    };
    EXPECT_EQ(section(r.report_lines, "    CARICHI", expected.size()), expected);
}

// A frame with one column has no span, so it must add no beam row to any table, while its column
// still appears in the section and result tables.
TEST(DulikReports, FrameOfOneColumnHasNoSpanRowsButAColumnRow) {
    BuildingData b = portal(1);
    b.ny = 1;
    b.frames.push_back(FrameData{{1}, 0, {}});
    std::string loads = "1, 0, 0\r\n4\r\n";  // the x frame's one span; the y frame has none
    ProgramRun r = run_on_data("dulik", b.text() + loads);
    ASSERT_EQ(r.status, 0) << r.console;
    // Four empty lines instead of the three after a lone x frame: the y frame leaves its
    // separating line in this table although it has no row to print.
    const Lines spans = {"      1 x    1 -  2  5.00     1  0.30 0.60 0.005400", "", "", "", "",
                         "    SEZIONI DEI PILASTRI"};
    EXPECT_EQ(section(r.report_lines, spans[0], spans.size()), spans);
    EXPECT_GE(find_line(r.report_lines, "      1 y       1             1  0.40 0.40 0.002133"), 0);
    // The load table keeps the separator too, with six empty lines before RISULTATI where a single
    // frame leaves five.
    const Lines loads_table = {"      1 x    1 -  2     1     4.00 ", "", "", "", "", "", "",
                               "    RISULTATI"};
    EXPECT_EQ(section(r.report_lines, loads_table[0], loads_table.size()), loads_table);
    // Results: the y frame opens no beam rows; its column has one.
    long beams = find_line(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI");
    long columns = find_line(r.report_lines, "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI");
    // A missing heading gives a negative index, so this must stop the test before the loop below
    // starts from `columns`.
    ASSERT_GT(columns, beams);
    // The sum is 9, the same distance as for a lone x frame: in the results, unlike the data and
    // load tables, the y frame leaves not even an empty line.
    EXPECT_EQ(columns - beams, 4 + 2 + 3);  // heading block, one span (empty + row), three empty
    // Only the start of the row is matched (frame 1 y, column 1, floor 1), as the computed values
    // do not matter here. If no row matches, -1 stays and the last check fails.
    long y_row = -1;
    for (long j = columns; j < static_cast<long>(r.report_lines.size()); ++j)
        if (r.report_lines[static_cast<std::size_t>(j)].rfind("      1 y      1     1 ", 0) == 0) y_row = j;
    EXPECT_GT(y_row, columns);
}

// With all three flags at 0 the CARICHI heading stands alone, yet every results table is still
// printed in full. The exact text also rules out a zero written as -0.00.
TEST(DulikReports, LoadCaseWithoutLoadsPrintsOnlyTheHeadingAndZeros) {
    ProgramRun r = run_on_data("dulik", portal(1).text() + "0, 0, 0\r\n");
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string zeros = "        0.00         0.00         0.00         0.00 ";
    const Lines expected = {
        "    CARICHI", "", "", "", "", "",
        "    RISULTATI", "", "", "",
        "    SPOSTAMENTO DEGLI IMPALCATI", "",
        "    telaio    impalcato      spostamento",
        "                                (mm)",
        "",
        "      1 X         1             0.000",
        "", "", "",
        "    CARATTERISTICHE DI SOLLECITAZIONE NELLE TRAVI", "",
        "    telaio campata piano   momento a    momento a    taglio a     taglio a",
        "                         sinistra (tm) destra (tm) sinistra (t)  destra (t)",
        "",
        "      1 x   1 -  2   1" + zeros,
        "", "", "",
        "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI", "",
        "    telaio pilastro piano   momento      momento       taglio      sforzo",
        "                           sup.  (tm)   inf.  (tm)       (t)    normale (t)",
        "",
        "      1 x      1     1" + zeros,
        "",
        "               2     1" + zeros,
        "",
        "    L'effettivo  sforzo normale  in ciascun pilastro  si ottiene  sommando",
        "    il suo peso proprio,  lo scarico dei telai ortogonali  e gli eventuali",
        "    carichi concentrati.",
        "", "",
    };
    // One line more than expected is requested, so the comparison fails if anything follows the
    // two closing empty lines of the report.
    EXPECT_EQ(section(r.report_lines, "    CARICHI", expected.size() + 1), expected);
}

// The switch changes the unit labels, the headings and the decimals, but does not convert the
// input: modulus 30000 and load 30 come back as the same figures. The load has one decimal, 30.0,
// where technical units print two, as in 4.00.
TEST(DulikReports, SiSwitchInSmallLettersChangesUnitsAndTemplates) {
    BuildingData b = portal(1);
    b.modulus = 30000;
    ProgramRun r =
        run_on_data("dulik", b.text() + dulik_test::beam_load_case(b, 30), {.args = {"/i"}});
    ASSERT_EQ(r.status, 0) << r.console;
    // find_line wants the whole line, so the blank after N/mm2 is part of the check.
    EXPECT_GE(find_line(r.report_lines, "    Modulo di elasticita` =  30000  N/mm2 "), 0);
    EXPECT_GE(find_line(r.report_lines, blanks(20) + "         (kN/m)"), 0);
    EXPECT_GE(find_line(r.report_lines, "      1 x    1 -  2     1     30.0 "), 0);
    EXPECT_GE(find_line(r.report_lines,
                        "                         sinistra(kNm) destra(kNm) sinistra(kN)  destra(kN)"),
              0);
    EXPECT_GE(find_line(r.report_lines,
                        "                           sup. (kNm)   inf. (kNm)      (kN)    normale(kN)"),
              0);
}

// The unit name must be recognised whatever its case: the report then goes to the console with its
// CR LF line ends, and no text may land in a file called con in the run's directory.
TEST(DulikReports, OutputUnitConTypedInSmallLettersIsTheScreen) {
    ProgramRun r = run_on_data("dulik", portal(1).text(), {.unit = "con"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.console, "    ALTEZZA DEI PIANI\r\n")) << r.console;
    EXPECT_EQ(telai::testing::read_file(r.dir + "/con"), "");
}

}  // namespace
