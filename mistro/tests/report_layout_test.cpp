// The layout of the report: the data tables folded to the line width, the "/C"
// echo, and the unit names of every heading in SI units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mistro_runs.h"

namespace {

using namespace mistro::testing;

// With a single storey there is nothing to fold, so the section headings carry one
// piano/B/H/inerzia group, and the bay and both columns take one row each. The last figure is
// B·H³/12: 0.30 x 0.60 gives 0.005400 for the beam, 0.30 x 0.50 gives 0.003125 for the columns.
TEST(MistroReportLayout, OneStoreySectionTablesHaveOneGroup) {
    ProgramRun r = run_example("portale.dat");
    ASSERT_EQ(r.status, 0) << r.console;
    expect_block(r.report_lines,
                 {"    PORTALE A UNA CAMPATA", "", "", "", "    ALTEZZA DEI PIANI", "",
                  "    piano     altezza (m)", "", "      1         3.50", "", "", "",
                  "    LUCI E SEZIONI DELLE TRAVI", "", "     campata   luce   piano   B     H    inerzia",
                  "                (m)          (m)   (m)    (m^4) ", "",
                  "      1 -  2   6.00     1   0.30  0.60  0.005400", "", "", "", "",
                  "    SEZIONI DEI PILASTRI", "", "    pilastro          piano   B     H    inerzia",
                  "                             (m)   (m)    (m^4) ", "",
                  "        1               1   0.30  0.50  0.003125", "",
                  "        2               1   0.30  0.50  0.003125", "", "", "", "",
                  "    Modulo di elasticita` =  300000  kg/cm2"});
}

// Values are given from the top floor down, so the loads 1 2 3 4 5 belong to floors 5 to 1. Five
// storeys at two sections a line take three lines (2 + 2 + 1), and at four loads a line they take
// two (4 + 1).
TEST(MistroReportLayout, FiveStoreysFoldTwoSectionsAndFourLoadsToALine) {
    ProgramRun r = run_mistro(regular_data(2, 5, "1 0 0\r\n1 2 3 4 5\r\n"));
    ASSERT_EQ(r.status, 0) << r.console;
    // The beam section b (0.30 x 0.50) and the column section c (0.40 x 0.40) differ, so a table
    // that took the wrong section type would not match.
    const std::string b = "   0.30  0.50  0.003125", c = "   0.40  0.40  0.002133";
    // The bay label and its span appear on the first line alone. The continuation lines start with
    // 24 spaces, which puts their storey number in the same column as the 5 above.
    expect_block(r.report_lines,
                 {"     campata   luce   piano   B     H    inerzia  piano   B     H    inerzia",
                  "                (m)          (m)   (m)    (m^4)          (m)   (m)    (m^4) ", "",
                  "      1 -  2   5.00     5" + b + "    4" + b,
                  "                        3" + b + "    2" + b, "                        1" + b, ""});
    // The column table folds in the same way. The block runs on into column 2 to show that an
    // empty line parts the columns and that the label returns with the next one.
    expect_block(r.report_lines,
                 {"        1               5" + c + "    4" + c, "                        3" + c + "    2" + c,
                  "                        1" + c, "", "        2               5" + c + "    4" + c});
    expect_block(r.report_lines,
                 {"    CARICHI VERTICALI", "",
                  "     campata   piano  carico   piano  carico   piano  carico   piano  carico",
                  "                      (t/m)           (t/m)           (t/m)           (t/m) ", "",
                  "      1 -  2     5     1.00      4     2.00      3     3.00      2     4.00 ",
                  "                 1     5.00 ", "", "", "", "", "", "", "    RISULTATI"});
}

// The heights 0 and 3.5 make storey 2 variable and storey 1 plain, so a single list of nine column
// heights follows. Four to a line, they fill three lines (4 + 4 + 1).
TEST(MistroReportLayout, NineColumnsOfVariableHeightFoldFourToALine) {
    // The data stop after the column sections, with no load case at all. The run must still end
    // with status 0 and print the frame tables.
    std::string data = "\"T\" 2 2\r\n1 2 3 4 5 6 7 8 9 0\r\n0 3.5\r\n3 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8\r\n" +
                       std::string("5 5 5 5 5 5 5 5\r\n300000\r\n.3 .5\r\n.4 .4\r\n") +
                       "1 1 1 1 1 1 1 1\r\n1 1 1 1 1 1 1 1\r\n2 2 2 2 2 2 2 2 2\r\n2 2 2 2 2 2 2 2 2\r\n";
    ProgramRun r = run_mistro(data);
    ASSERT_EQ(r.status, 0) << r.console;
    expect_block(r.report_lines,
                 {"      2       variabile", "      1         3.50", "", "",
                  "    piano      pil.  altezza   pil.  altezza   pil.  altezza   pil.  altezza",
                  "                       (m)             (m)             (m)             (m)  ", "",
                  "      2          1     3.00      2     3.10      3     3.20      4     3.30 ",
                  "                 5     3.40      6     3.50      7     3.60      8     3.70 ",
                  "                 9     3.80 ", "", "", "", "", "    LUCI E SEZIONI DELLE TRAVI"});
}

// The forces 12 and 8 go to floors 2 and 1. The block runs from the modulus line to the results
// heading, so a table of beam loads or node moments printed between them would break the match.
TEST(MistroReportLayout, FlagsZeroZeroOnePrintOnlyTheHorizontalForces) {
    ProgramRun r = run_mistro(regular_data(2, 2, "0 0 1\r\n12 8\r\n"));
    ASSERT_EQ(r.status, 0) << r.console;
    expect_block(r.report_lines,
                 {"    Modulo di elasticita` =  300000  kg/cm2", "", "", "", "", "", "    CARICHI", "", "", "",
                  "    DURAZ ORIZZONTALI", "", "    piano     forza", "               (t)", "",
                  "      2       12.00", "      1        8.00", "", "", "", "", "", "    RISULTATI"});
}

TEST(MistroReportLayout, EchoOfASmallFrameAndItsLoadCase) {
    // Storey 1 has height 0, so its two column heights 4 and 4.5 are read next. The flags 1 1 0
    // then bring beam loads 2 and 3, followed by the node moments, top floor first.
    std::string data = dat({"\"TELAIO PROVA\" 2 2", "5 7 0", "3 0", "4 4.5", "6", "250000", ".3 .5", ".4 .4",
                            "1", "1", "2 2", "2 2", "1 1 0", "2", "3", "0 1.5", "-1 0"});
    ProgramRun r = run_mistro(data, {"/C"});
    ASSERT_EQ(r.status, 0) << r.console;
    // The echo writes a number with a sign position in front, blank when positive, and a space
    // behind, and drops the zero before a decimal point: .3, not 0.3. Each section pair is padded
    // to 14 characters, which explains the wide gaps and the trailing spaces.
    std::vector<std::string> frame_echo = {
        "intestazione: \"TELAIO PROVA\"", "numero di piani:  2 ", "numero di tipi di sezione:  2 ",
        "numerazione dei pilastri:", " 5  7 ", "numero totale di pilastri:  2 ", "altezza dei piani:", " 3  0 ",
        "altezza dei ritti dell'interpiano  1 :", " 4  4.5 ", "luce delle campate:", " 6 ",
        "modulo di elasticita`:  250000 ", "tipi di sezione:", " .3  .5        .4  .4       ",
        "travi dell'impalcato  2 :", " 1 ", "travi dell'impalcato  1 :", " 1 ", "ritti dell'interpiano  2 :",
        " 2  2 ", "ritti dell'interpiano  1 :", " 2  2 ", dashes, "    TELAIO PROVA"};
    // The range built below would run past the end of a shorter report, so the length has to be
    // settled first.
    ASSERT_GE(r.report_lines.size(), frame_echo.size());
    // Comparing from the first line proves that the echo opens the report and that the title comes
    // after the closing dashes.
    EXPECT_EQ(std::vector<std::string>(r.report_lines.begin(),
                                       r.report_lines.begin() + static_cast<long>(frame_echo.size())),
              frame_echo);
    // The load echo has its own pair of dashed lines between the modulus and the load tables. A
    // minus sign takes the place of the leading blank, as in "-1  0 ".
    expect_block(r.report_lines,
                 {"    Modulo di elasticita` =  250000  kg/cm2", dashes,
                  "carichi verticali sulle travi del traverso 2 :", " 2 ",
                  "carichi verticali sulle travi del traverso 1 :", " 3 ",
                  "momenti concentrati nei nodi del traverso 2 :", " 0  1.5 ",
                  "momenti concentrati nei nodi del traverso 1 :", "-1  0 ", dashes, "", "", "", "", "",
                  "    CARICHI"});
}

// Every heading that names a unit names the SI one, in the same columns, and the
// forces keep one decimal, the stiffnesses two.
TEST(MistroReportLayout, SiUnitsInEveryHeadingAndOneDecimalFewer) {
    // The flags 1 1 1 bring in all three load tables, and "/R" adds the stiffness table, so their
    // headings can be checked in one run. Bay 2 uses section type 3, which is 0 x 0.
    ProgramRun r = run_mistro(dat({"\"T\" 1 3", "1 2 3 0", "3", "5 5", "30000", ".3 .5", ".4 .4", "0 0", "1 3",
                                   "2 2 2", "1 1 1", "2 0", "1 0 0", "10"}),
                              {"/SI", "/R"});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string>& lines = r.report_lines;
    // The modulus is printed as given. "N/mm2 " has a trailing space to fill the six characters of
    // "kg/cm2".
    expect_block(lines, {"    Modulo di elasticita` =  30000  N/mm2 "});
    expect_block(lines, {"     campata   piano  carico", "                     (kN/m) ", "",
                         "      1 -  2     1      2.0 "});
    expect_block(lines, {"    pilastro   piano momento", "                     (kNm)  ", "",
                         "        1        1      1.0 "});
    expect_block(lines, {"    piano     forza", "              (kN)", "", "      1        10.0"});
    expect_block(lines, {"     campata  piano    momento a    momento a    taglio a     taglio a",
                         "                     sinistra(kNm) destra(kNm) sinistra(kN)  destra(kN)"});
    expect_block(lines, {"     pilastro piano    momento      momento       taglio      sforzo",
                         "                      sup. (kNm)   inf. (kNm)      (kN)    normale(kN)"});
    expect_block(lines, {"    telaio  piano       Taglio (kN)    Spost.rel. (mm)     Rigidezza (kN/mm)"});
    // The first row stands two lines below the heading, after an empty line. A missing heading
    // gives -1, hence 1 here, which the next check rejects.
    const long first_row = find_line(lines, "    telaio  piano       Taglio (kN)    Spost.rel. (mm)     "
                                            "Rigidezza (kN/mm)") + 2;
    ASSERT_GE(first_row, 2);
    const std::string& row = lines[static_cast<std::size_t>(first_row)];
    // The positions below count from the start of the row, so its full width of 70 must hold
    // before they mean anything.
    ASSERT_EQ(row.size(), 70u) << row;
    EXPECT_EQ(row.substr(0, 15), "       1      1");
    // The shear ends at position 31, so a point at 30 leaves one decimal. With two decimals it
    // would stand at 29.
    EXPECT_EQ(row[30], '.');  // shear #######.#
    EXPECT_EQ(row[67], '.');  // stiffness #####.##
}

}  // namespace
