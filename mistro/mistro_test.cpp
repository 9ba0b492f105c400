// MISTRO run end to end through a pipe: the data checks and their messages, the
// exact lines of the data tables, the "/C" echo, the load-case endings and the
// frame stiffness table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "run_binary.h"

namespace {

using telai::testing::read_file;
using telai::testing::report_lines;
using telai::testing::run_binary;
using telai::testing::source_path;
using telai::testing::temp_dir;
using telai::testing::write_file;

// One finished run. Tests take the exit status and the stop messages from `result`, and the tables
// from `report`, which is already split into lines so that blanks and empty lines can be compared
// exactly.
struct MistroRun {
    telai::testing::RunResult result;
    std::vector<std::string> report;
};

// The two lines passed as input answer the two questions of the program, data file first. The
// output name is typed in small letters but read back as RAPPORTO.TXT, so every test here also
// depends on the program putting that name in capitals; without this the report would not be found
// on a file system that distinguishes case.
MistroRun run_mistro(const std::string& data, const std::vector<std::string>& args = {}) {
    MistroRun r;
    std::string dir = temp_dir("mistro");
    write_file(dir + "/dati.dat", data);
    r.result = run_binary("mistro", args, "dati.dat\nrapporto.txt\n", dir);
    r.report = report_lines(read_file(dir + "/RAPPORTO.TXT"));
    return r;
}

// The example's text is written again as dati.dat in the temporary directory, so the run neither
// reads nor writes in the examples directory.
MistroRun run_example(const std::string& name, const std::vector<std::string>& args = {}) {
    return run_mistro(read_file(source_path("examples/mistro/" + name)), args);
}

// Lines of a data file, each ended by CR LF.
std::string dat(const std::vector<std::string>& lines) {
    // The last line gets its CR LF too, so a load case can be appended to the result without
    // joining two values.
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// A regular frame of `columns` column lines and `storeys` storeys of 3 m, spans of
// 5 m, beams 30x50 and columns 40x40, followed by `loads`.
std::string regular_data(long columns, long storeys, const std::string& loads) {
    // The section numbers of all storeys go on one line here, while the hand-written data below
    // give one line per storey: the reader must take values, not lines. With 3 columns and 2
    // storeys this writes labels 1 2 3 0, two heights, two spans, (3 - 1) * 2 = 4 beam numbers of
    // type 1 and 3 * 2 = 6 column numbers of type 2.
    std::string s = "\"TELAIO REGOLARE\" " + std::to_string(storeys) + " 2\r\n";
    for (long i = 1; i <= columns; ++i) s += std::to_string(i) + " ";
    s += "0\r\n";
    for (long j = 0; j < storeys; ++j) s += "3 ";
    s += "\r\n";
    for (long i = 1; i < columns; ++i) s += "5 ";
    s += "\r\n300000\r\n.3 .5\r\n.4 .4\r\n";
    for (long n = 0; n < (columns - 1) * storeys; ++n) s += "1 ";
    s += "\r\n";
    for (long n = 0; n < columns * storeys; ++n) s += "2 ";
    return s + "\r\n" + loads;
}

// The whole line must match, blanks included. A missing line gives lines.size(), so "less than
// size" in the tests means present and "equal to size" means absent; check the index before using
// it.
std::size_t find_line(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t n = from; n < lines.size(); ++n)
        if (lines[n] == text) return n;
    return lines.size();
}

// Each comparison adds 0 or 1. As whole lines are compared, "    CARICHI" does not count "
// CARICHI VERTICALI".
std::size_t count_lines(const std::vector<std::string>& lines, const std::string& text) {
    std::size_t c = 0;
    for (const auto& l : lines) c += l == text;
    return c;
}

// The report holds `expected` as consecutive lines starting at the line `first`.
void expect_block(const std::vector<std::string>& lines, const std::vector<std::string>& expected,
                  const std::string& first) {
    // The block is anchored at the first line equal to `first`; later repeats are not tried. A
    // differing line is reported and the comparison goes on, while a missing anchor or a report
    // that ends too soon leaves this helper. That return does not end the calling test, which
    // continues with its next statement.
    std::size_t at = find_line(lines, first);
    ASSERT_LT(at, lines.size()) << "manca: " << first;
    for (std::size_t n = 0; n < expected.size(); ++n) {
        ASSERT_LT(at + n, lines.size());
        EXPECT_EQ(lines[at + n], expected[n]) << "riga " << n << " dopo: " << first;
    }
}

// Unlike find_line this looks for a part of the text, since the console also holds the banner and
// the questions. A caller that must fix the end of a message adds "\n" to `text`.
bool console_has(const MistroRun& r, const std::string& text) {
    return r.result.console.find(text) != std::string::npos;
}

// The rule that closes each echoed group of data under "/C".
const std::string dashes(60, '-');

// ---- data input -------------------------------------------------------------

TEST(MistroInput, LabelsFiveSevenNineGiveThreeColumnsAndTwoSpans) {
    // The 0 ends the labels and is not a column: 5 7 9 0 gives three columns, hence two spans (5
    // and 4), two beam numbers and three column numbers. A wrong count would shift every value
    // that follows.
    std::string data = dat({"\"T\" 1 2", "5 7 9 0", "3", "5 4", "300000", ".3 .5", ".4 .4", "1 1", "2 2 2",
                            "0 0 1", "10"});
    MistroRun r = run_mistro(data);
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    // Spans are named by the labels at their ends, and each is followed by an empty line even with
    // one storey. The inertia is B * H^3 / 12: 0.30 * 0.50^3 / 12 = 0.003125.
    expect_block(r.report,
                 {"      5 -  7   5.00     1   0.30  0.50  0.003125", "",
                  "      7 -  9   4.00     1   0.30  0.50  0.003125", ""},
                 "      5 -  7   5.00     1   0.30  0.50  0.003125");
    // The third column appears under its label 9, not its position 3. Its inertia is 0.40 * 0.40^3
    // / 12 = 0.002133.
    EXPECT_LT(find_line(r.report, "        9               1   0.40  0.40  0.002133"), r.report.size());
}

TEST(MistroInput, HundredTwentyColumnsAreAcceptedAndTheNextOneStops) {
    MistroRun ok = run_mistro(regular_data(120, 1, "0 0 1\r\n10\r\n"));
    ASSERT_EQ(ok.result.status, 0) << ok.result.console;
    EXPECT_EQ(count_lines(ok.report, "    RISULTATI"), 1u);

    // One column above the limit. Without "/C" nothing is echoed, and the stop comes before the
    // frame tables, so the report must be empty.
    MistroRun stop = run_mistro(regular_data(121, 1, "0 0 1\r\n10\r\n"));
    EXPECT_EQ(stop.result.status, 1);
    EXPECT_TRUE(console_has(stop, "NUMERO ECCESSIVO DI PILASTRI")) << stop.result.console;
    EXPECT_TRUE(console_has(stop, "STOP in MISTRO"));
    EXPECT_TRUE(stop.report.empty());
}

TEST(MistroInput, ElevenStoreysStopBeforeTheLabelsAndTenAreAccepted) {
    // "/C" is what makes the moment of the stop visible: values are echoed as they are read, so
    // the last echoed line shows how far the reading went.
    MistroRun stop = run_mistro(regular_data(2, 11, ""), {"/C"});
    EXPECT_EQ(stop.result.status, 1);
    EXPECT_TRUE(console_has(stop, "NUMERO ECCESSIVO DI PIANI")) << stop.result.console;
    // The whole report is compared. One more line, such as the heading of the column labels, would
    // mean that the storey count was checked too late.
    EXPECT_EQ(stop.report, (std::vector<std::string>{"intestazione: \"TELAIO REGOLARE\"", "numero di piani:  11 ",
                                                     "numero di tipi di sezione:  2 "}));

    // Two storeys are acceptable, so the run gets past that check and stops on the 51 section
    // types.
    MistroRun types = run_mistro(dat({"\"T\" 2 51", "1 2 0"}));
    EXPECT_EQ(types.result.status, 1);
    EXPECT_TRUE(console_has(types, "NUMERO ECCESSIVO DI TIPI DI SEZIONE")) << types.result.console;

    // Ten storeys and no load case: the frame tables, then the normal end.
    MistroRun ten = run_mistro(regular_data(2, 10, ""));
    EXPECT_EQ(ten.result.status, 0) << ten.result.console;
    EXPECT_TRUE(console_has(ten, "Fine elaborazione"));
    EXPECT_LT(find_line(ten.report, "     10         3.00"), ten.report.size());
}

// Storey 2 of height 0, storey 1 of height -1: both read per-column heights; only
// the storey of height exactly 0 is listed in the column-height table.
TEST(MistroInput, ZeroOrNegativeStoreyHeightReadsTheColumnHeights) {
    // Rows go from the top storey down: 3.2 3.4 belong to storey 2 and 4.1 4.3 to storey 1. If the
    // height -1 did not call for its own row, 4.1 would be taken as the span and all later values
    // would be out of step.
    std::string data = dat({"\"T\" 2 2", "1 2 0", "0 -1", "3.2 3.4", "4.1 4.3", "5", "300000", ".3 .5",
                            ".4 .4", "1", "1", "2 2", "2 2", "0 0 1", "4 2"});
    MistroRun r = run_mistro(data);
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    // Both storeys are marked "variabile", but the table of heights must go straight from storey 2
    // to the empty lines and the next title, with no row for 4.1 and 4.3.
    expect_block(r.report,
                 {"      2       variabile", "      1       variabile", "", "",
                  "    piano      pil.  altezza   pil.  altezza",
                  "                       (m)             (m)  ", "",
                  "      2          1     3.20      2     3.40 ", "", "", "", "",
                  "    LUCI E SEZIONI DELLE TRAVI"},
                 "      2       variabile");
}

TEST(MistroInput, BadSectionNumbersAreAllReportedAndStopAfterTheLastColumn) {
    // With two section types the valid numbers are 1 and 2. The 0 is beam 1 of storey 2, the 3 is
    // column 2 of storey 1; the messages give member first, then storey. Two errors in different
    // groups show that the first one does not end the reading.
    std::string data = dat({"\"T\" 2 2", "1 2 0", "3 3", "5", "300000", ".3 .5", ".4 .4", "0", "1", "2 2",
                            "2 3"});
    MistroRun r = run_mistro(data, {"/C"});
    EXPECT_EQ(r.result.status, 1);
    EXPECT_TRUE(console_has(r, "TIPO DI SEZIONE INACCETTABILE PER LA  TRAVE 1  2 \n")) << r.result.console;
    EXPECT_TRUE(console_has(r, "TIPO DI SEZIONE INACCETTABILE PER IL RITTO 2  1 \n")) << r.result.console;
    EXPECT_TRUE(console_has(r, "STOP in MISTRO"));
    // The sizes are unsigned, so a shorter report would make size() - 3 wrap round to a huge
    // index.
    ASSERT_GE(r.report.size(), 3u);
    EXPECT_EQ(r.report[r.report.size() - 3], "ritti dell'interpiano  1 :");
    EXPECT_EQ(r.report[r.report.size() - 2], " 2  3 ");
    EXPECT_EQ(r.report.back(), dashes);
}

// One way for the data to end; `tail` is added directly after the values of a complete load case.
struct EndingCase {
    const char* what;
    const char* tail;  // after the first load case
};

class MistroLoadCaseEnd : public ::testing::TestWithParam<EndingCase> {};

// The count of one "RISULTATI" shows that the first case was solved and that the ending was not
// taken for a further case.
TEST_P(MistroLoadCaseEnd, EndsNormallyAfterTheLastLoadCase) {
    MistroRun r = run_mistro(regular_data(2, 1, std::string("0 0 1\r\n10\r\n") + GetParam().tail));
    EXPECT_EQ(r.result.status, 0) << r.result.console;
    EXPECT_TRUE(console_has(r, "Fine elaborazione"));
    EXPECT_EQ(count_lines(r.report, "    RISULTATI"), 1u);
}

// The text after the three zeros cannot be read as numbers, so that case also shows that reading
// ends at the flags. The last one separates the flags with commas instead of blanks.
INSTANTIATE_TEST_SUITE_P(Endings, MistroLoadCaseEnd,
                         ::testing::Values(EndingCase{"end of file", ""},
                                           EndingCase{"three zero flags", "0 0 0\r\nnot read\r\n"},
                                           EndingCase{"zero flags on one line", "0,0,0\r\n"}));

// Flags 1, 0, 0: only the beam loads are read; the next values begin the next case.
TEST(MistroInput, FlagsOneZeroZeroReadOnlyTheBeamLoads) {
    // After the flags 1 0 0 the single beam takes one value, 2. If moments or forces were read as
    // well, they would use up the flags 0 0 1 of the next case and two results could not follow.
    MistroRun r = run_mistro(regular_data(2, 1, "1 0 0\r\n2\r\n0 0 1\r\n10\r\n"));
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    EXPECT_EQ(count_lines(r.report, "    RISULTATI"), 2u);
    std::size_t first = find_line(r.report, "    CARICHI");
    // Starting one line after the first title finds the second case; the bounds `first` and
    // `second` then tell which case a table belongs to.
    std::size_t second = find_line(r.report, "    CARICHI", first + 1);
    ASSERT_LT(second, r.report.size());
    EXPECT_LT(find_line(r.report, "    CARICHI VERTICALI", first), second);
    EXPECT_EQ(find_line(r.report, "    MOMENTI NEI NODI ", first), r.report.size());
    EXPECT_GT(find_line(r.report, "    DURAZ ORIZZONTALI", first), second);
    // Symmetric portal under a beam load and no force: no sway beyond rounding.
    std::size_t sway = find_line(r.report, "    SPOSTAMENTO DEGLI IMPALCATI", first) + 5;
    // The storey row lies five lines below its title. If the title were missing, find_line would
    // give the size of the report and adding 5 would fail this check, so the row is not indexed
    // out of range.
    ASSERT_LT(sway, second);
    EXPECT_EQ(r.report[sway].substr(0, 9), "        1");
    // The first nine characters hold the storey number, so the displacement is read from position
    // 9 on. The bound allows for rounding in the iterative solution, where an exact zero cannot be
    // required.
    EXPECT_LT(std::fabs(std::atof(r.report[sway].c_str() + 9)), 0.001) << r.report[sway];
}

// Nothing is carried from one load case to the next: a case reports the same
// whether it comes first or second.
TEST(MistroInput, ALoadCaseGivesTheSameResultsInEitherOrder) {
    // Three columns and two storeys: two beam loads per storey, then three node moments per
    // storey. The horizontal case has one force per storey, 9 on storey 2 and 6 on storey 1.
    const std::string vertical = "1 1 0\r\n3 4\r\n2 5\r\n0 1 0\r\n0 -2 0\r\n";
    const std::string horizontal = "0 0 1\r\n9 6\r\n";
    MistroRun first = run_mistro(regular_data(3, 2, vertical + horizontal));
    MistroRun second = run_mistro(regular_data(3, 2, horizontal + vertical));
    ASSERT_EQ(first.result.status, 0) << first.result.console;
    ASSERT_EQ(second.result.status, 0) << second.result.console;
    // Cuts out one load case, from its "CARICHI" title up to the next case or to the end of the
    // report. The indices become signed because they are used as iterator offsets. If the number
    // of empty lines before that title changes, the 5 must change with it.
    auto case_block = [](const std::vector<std::string>& lines, int which) {
        auto a = static_cast<long>(find_line(lines, "    CARICHI"));
        auto b = static_cast<long>(find_line(lines, "    CARICHI", static_cast<std::size_t>(a) + 1));
        // The five empty lines before the next "CARICHI" open the next load case.
        return which == 1 ? std::vector<std::string>(lines.begin() + a, lines.begin() + b - 5)
                          : std::vector<std::string>(lines.begin() + b, lines.end());
    };
    // Both titles must exist before the report is cut, as the positions found in case_block are
    // used there without a check.
    ASSERT_EQ(count_lines(first.report, "    CARICHI"), 2u);
    // The comparison is crossed: the vertical case is first in one run and second in the other.
    // Sums or displacements left over from the previous case would show up as differing lines.
    EXPECT_EQ(case_block(first.report, 1), case_block(second.report, 2));
    EXPECT_EQ(case_block(first.report, 2), case_block(second.report, 1));
}

TEST(MistroInput, SiSwitchInSmallLettersSelectsSiUnitsAndSlashIDoesNot) {
    // The switch changes the units printed, not the number: the modulus stays 300000 and its label
    // becomes N/mm2.
    MistroRun si = run_example("portale.dat", {"/si"});
    ASSERT_EQ(si.result.status, 0) << si.result.console;
    EXPECT_LT(find_line(si.report, "    Modulo di elasticita` =  300000  N/mm2 "), si.report.size());
    EXPECT_LT(find_line(si.report, "                     (kN/m) "), si.report.size());

    // "/I" must leave the run in its default units, although the banner lists it as the SI option.
    MistroRun i = run_example("portale.dat", {"/I"});
    ASSERT_EQ(i.result.status, 0) << i.result.console;
    EXPECT_LT(find_line(i.report, "    Modulo di elasticita` =  300000  kg/cm2"), i.report.size());
}

// ---- report layout -----------------------------------------------------------

TEST(MistroLayout, OneStoreySectionTablesHaveOneGroup) {
    // The block runs from the title to the modulus, so it also fixes the empty lines between
    // tables. The beam inertia is 0.30 * 0.60^3 / 12 = 0.005400.
    MistroRun r = run_example("portale.dat");
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    expect_block(r.report,
                 {"    PORTALE A UNA CAMPATA", "", "", "", "    ALTEZZA DEI PIANI", "",
                  "    piano     altezza (m)", "", "      1         3.50", "", "", "",
                  "    LUCI E SEZIONI DELLE TRAVI", "", "     campata   luce   piano   B     H    inerzia",
                  "                (m)          (m)   (m)    (m^4) ", "",
                  "      1 -  2   6.00     1   0.30  0.60  0.005400", "", "", "", "",
                  "    SEZIONI DEI PILASTRI", "", "    pilastro          piano   B     H    inerzia",
                  "                             (m)   (m)    (m^4) ", "",
                  "        1               1   0.30  0.50  0.003125", "",
                  "        2               1   0.30  0.50  0.003125", "", "", "", "",
                  "    Modulo di elasticita` =  300000  kg/cm2"},
                 "    PORTALE A UNA CAMPATA");
}

TEST(MistroLayout, FiveStoreysFoldTwoSectionsAndFourLoadsToALine) {
    // Five is odd and also one more than four, so both kinds of table end with an incomplete line:
    // sections print storeys 5 4, 3 2, 1 and loads print 5 4 3 2, then 1.
    MistroRun r = run_mistro(regular_data(2, 5, "1 0 0\r\n1 2 3 4 5\r\n"));
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    const std::string b = "   0.30  0.50  0.003125", c = "   0.40  0.40  0.002133";
    expect_block(r.report,
                 {"     campata   luce   piano   B     H    inerzia  piano   B     H    inerzia",
                  "                (m)          (m)   (m)    (m^4)          (m)   (m)    (m^4) ", "",
                  "      1 -  2   5.00     5" + b + "    4" + b,
                  "                        3" + b + "    2" + b, "                        1" + b, ""},
                 "     campata   luce   piano   B     H    inerzia  piano   B     H    inerzia");
    // Continuation lines leave the column label blank, and one empty line separates the columns.
    expect_block(r.report,
                 {"        1               5" + c + "    4" + c, "                        3" + c + "    2" + c,
                  "                        1" + c, "", "        2               5" + c + "    4" + c},
                 "        1               5" + c + "    4" + c);
    // Loads are given from the top storey down, so the data 1 2 3 4 5 puts 1.00 on storey 5 and
    // 5.00 on storey 1.
    expect_block(r.report,
                 {"    CARICHI VERTICALI", "",
                  "     campata   piano  carico   piano  carico   piano  carico   piano  carico",
                  "                      (t/m)           (t/m)           (t/m)           (t/m) ", "",
                  "      1 -  2     5     1.00      4     2.00      3     3.00      2     4.00 ",
                  "                 1     5.00 ", "", "", "", "", "", "", "    RISULTATI"},
                 "    CARICHI VERTICALI");
}

// The height 0 of storey 2 calls for nine column heights, printed as 4 + 4 + 1. Storey 1 has the
// common height 3.5 and must not appear in that table.
TEST(MistroLayout, NineColumnsOfVariableHeightFoldFourToALine) {
    std::string data = "\"T\" 2 2\r\n1 2 3 4 5 6 7 8 9 0\r\n0 3.5\r\n3 3.1 3.2 3.3 3.4 3.5 3.6 3.7 3.8\r\n" +
                       std::string("5 5 5 5 5 5 5 5\r\n300000\r\n.3 .5\r\n.4 .4\r\n") +
                       "1 1 1 1 1 1 1 1\r\n1 1 1 1 1 1 1 1\r\n2 2 2 2 2 2 2 2 2\r\n2 2 2 2 2 2 2 2 2\r\n";
    MistroRun r = run_mistro(data);
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    // The storey number stands on the first of the three lines only; the other two start with
    // blanks up to the column number.
    expect_block(r.report,
                 {"      2       variabile", "      1         3.50", "", "",
                  "    piano      pil.  altezza   pil.  altezza   pil.  altezza   pil.  altezza",
                  "                       (m)             (m)             (m)             (m)  ", "",
                  "      2          1     3.00      2     3.10      3     3.20      4     3.30 ",
                  "                 5     3.40      6     3.50      7     3.60      8     3.70 ",
                  "                 9     3.80 ", "", "", "", "", "    LUCI E SEZIONI DELLE TRAVI"},
                 "      2       variabile");
}

TEST(MistroLayout, FlagsZeroZeroOnePrintOnlyTheHorizontalForces) {
    MistroRun r = run_mistro(regular_data(2, 2, "0 0 1\r\n12 8\r\n"));
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    // The block reaches from the modulus to "RISULTATI" without a gap, so a table of beam loads or
    // moments printed by mistake would break it. The first force, 12, belongs to the upper storey.
    expect_block(r.report,
                 {"    Modulo di elasticita` =  300000  kg/cm2", "", "", "", "", "", "    CARICHI", "", "", "",
                  "    DURAZ ORIZZONTALI", "", "    piano     forza", "               (t)", "",
                  "      2       12.00", "      1        8.00", "", "", "", "", "", "    RISULTATI"},
                 "    Modulo di elasticita` =  300000  kg/cm2");
}

TEST(MistroLayout, EchoOfASmallFrameAndItsLoadCase) {
    // The heights 3 0 give storey 2 a common height and make storey 1 read 4 and 4.5, so the echo
    // shows both forms.
    std::string data = dat({"\"TELAIO PROVA\" 2 2", "5 7 0", "3 0", "4 4.5", "6", "250000", ".3 .5", ".4 .4",
                            "1", "1", "2 2", "2 2", "1 1 0", "2", "3", "0 1.5", "-1 0"});
    MistroRun r = run_mistro(data, {"/C"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    std::vector<std::string> frame_echo = {
        "intestazione: \"TELAIO PROVA\"", "numero di piani:  2 ", "numero di tipi di sezione:  2 ",
        "numerazione dei pilastri:", " 5  7 ", "numero totale di pilastri:  2 ", "altezza dei piani:", " 3  0 ",
        "altezza dei ritti dell'interpiano  1 :", " 4  4.5 ", "luce delle campate:", " 6 ",
        "modulo di elasticita`:  250000 ", "tipi di sezione:", " .3  .5        .4  .4       ",
        "travi dell'impalcato  2 :", " 1 ", "travi dell'impalcato  1 :", " 1 ", "ritti dell'interpiano  2 :",
        " 2  2 ", "ritti dell'interpiano  1 :", " 2  2 ", dashes, "    TELAIO PROVA"};
    ASSERT_GE(r.report.size(), frame_echo.size());
    // The comparison starts at the first line of the report: nothing may precede the echo. The
    // last entry is the title of the frame tables, which must follow the closing dashes directly.
    EXPECT_EQ(std::vector<std::string>(r.report.begin(), r.report.begin() + static_cast<long>(frame_echo.size())),
              frame_echo);
    // The load echo stands between the frame tables and the load tables, because run() reads a
    // case completely before printing it. A minus sign takes the place of the leading blank: "-1
    // 0 " against " 0  1.5 ".
    expect_block(r.report,
                 {"    Modulo di elasticita` =  250000  kg/cm2", dashes,
                  "carichi verticali sulle travi del traverso 2 :", " 2 ",
                  "carichi verticali sulle travi del traverso 1 :", " 3 ",
                  "momenti concentrati nei nodi del traverso 2 :", " 0  1.5 ",
                  "momenti concentrati nei nodi del traverso 1 :", "-1  0 ", dashes, "", "", "", "", "",
                  "    CARICHI"},
                 "    Modulo di elasticita` =  250000  kg/cm2");
}

// ---- data errors found while computing ---------------------------------------

struct ComputeStop {
    // `load_tables_written` tells at which stage the run stops. Errors in the member data stop it
    // before the first load case is printed; errors found while solving come after
    // print_load_tables, so "CARICHI" is already in the report.
    const char* what;
    std::string data;
    const char* message;  // console line, numbers in free format
    bool load_tables_written;
};

class MistroComputeStop : public ::testing::TestWithParam<ComputeStop> {};

TEST_P(MistroComputeStop, NamesTheMemberOrStoreyAndKeepsTheReport) {
    const ComputeStop& c = GetParam();
    MistroRun r = run_mistro(c.data);
    EXPECT_EQ(r.result.status, 1) << c.what << "\n" << r.result.console;
    // The added line end fixes the whole tail of the message, including the blank that free format
    // leaves after the last number.
    EXPECT_TRUE(console_has(r, std::string(c.message) + "\n")) << c.what << "\n" << r.result.console;
    EXPECT_TRUE(console_has(r, "STOP in MISTRO"));
    // Tables printed before the stop must still be in the file: the error must not lose the output
    // already produced.
    EXPECT_LT(find_line(r.report, "    SEZIONI DEI PILASTRI"), r.report.size()) << c.what;
    // Two truth values are compared, so the test fails both when the load tables are missing and
    // when they should not be there.
    EXPECT_EQ(find_line(r.report, "    CARICHI") < r.report.size(), c.load_tables_written) << c.what;
}

// Storey 1 with zero-inertia columns: the vertical case needs no drift there and
// solves; the horizontal case cannot.
const std::string soft_storey = dat({"\"T\" 2 3", "1 2 0", "3 3", "5", "300000", ".3 .5", ".4 .4", "0 0", "1",
                                     "1", "2 2", "3 3", "1 0 0", "2", "2", "0 0 1", "5 5"});

// Each message names the item at fault: spans 5 0 give span 2, and column heights 3 0 give column
// 2 of storey 1. That zero is reached through a storey height of 0, which makes the program read
// the heights column by column. In `soft_storey` the vertical case is solved first, so the message
// names load case 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MistroComputeStop,
    ::testing::Values(
        ComputeStop{"zero span", dat({"\"T\" 1 2", "1 2 3 0", "3", "5 0", "300000", ".3 .5", ".4 .4", "1 1",
                                      "2 2 2", "0 0 1", "10"}),
                    "LUCE NULLA PER LA CAMPATA 2 ", false},
        ComputeStop{"zero column height", dat({"\"T\" 1 2", "1 2 0", "0", "3 0", "5", "300000", ".3 .5", ".4 .4",
                                               "1", "2 2", "0 0 1", "10"}),
                    "ALTEZZA NULLA PER IL RITTO 2  1 ", false},
        ComputeStop{"zero lateral stiffness", soft_storey,
                    "RIGIDEZZA LATERALE NULLA PER L'INTERPIANO 1 NELLA CONDIZIONE DI CARICO 2 ", true},
        ComputeStop{"no convergence", dat({"\"T\" 1 2", "1 2 0", "3.5", "6", "300000", ".3 .5", ".3 .6", "2",
                                           "1 1", "0 0 1", "1E7"}),
                    "SOLUZIONE NON CONVERGENTE DOPO 1000000 CICLI NELLA CONDIZIONE DI CARICO 1 ", true}));

TEST(MistroComputeStopReport, ASoftStoreyStillSolvesTheCaseThatNeedsNoDrift) {
    // Two load titles against one result title: the second case is read and printed, then stops in
    // the solution, while the results of the first remain.
    MistroRun r = run_mistro(soft_storey);
    EXPECT_EQ(count_lines(r.report, "    RISULTATI"), 1u);
    EXPECT_EQ(count_lines(r.report, "    CARICHI"), 2u);
}

// ---- frame stiffness ("/R") ----------------------------------------------------

double field(const std::string& line, std::size_t from, std::size_t width) {
    // Reads a number from a fixed position of a table row. Leading blanks are skipped, so `from`
    // may lie before the first digit, but the field must end at the last digit. `from` must not
    // exceed the length of the line, or substr throws.
    return std::atof(line.substr(from, width).c_str());
}

TEST(MistroFrameStiffness, TwoFramesShareTheDriftAndTheirShearsAddUpToTheStoreyShear) {
    MistroRun r = run_example("due_telai.dat", {"/R"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    std::size_t at = find_line(r.report, "    RIGIDEZZE DEI TELAI:");
    // Covers all the rows indexed below, from the headings at at + 2 to the empty line at at + 9.
    ASSERT_LT(at + 10, r.report.size());
    EXPECT_EQ(r.report[at + 2],
              "    telaio  piano       Taglio (t)     Spost.rel. (mm)     Rigidezza (t/mm)");
    // Rows: frame 1 storeys 2 and 1, an empty line, frame 2 storeys 2 and 1.
    const std::string& f1s2 = r.report[at + 4];
    const std::string& f1s1 = r.report[at + 5];
    const std::string& f2s2 = r.report[at + 7];
    const std::string& f2s1 = r.report[at + 8];
    // The frame number is printed on the first row of its group, the top storey; the row of storey
    // 1 leaves it blank.
    EXPECT_EQ(f1s2.substr(0, 15), "       1      2");
    EXPECT_EQ(f2s2.substr(0, 15), "       2      2");
    EXPECT_EQ(f1s1.substr(0, 15), "              1");
    // The shears are printed with two decimals, so each may be off by 0.005 and their sum by 0.01;
    // the tolerance is just above that.
    EXPECT_NEAR(field(f1s2, 23, 9) + field(f2s2, 23, 9), 12.0, 0.011);
    EXPECT_NEAR(field(f1s1, 23, 9) + field(f2s1, 23, 9), 20.0, 0.011);
    // The drift is compared as text, so the two frames must print the same digits, not merely
    // close values.
    EXPECT_EQ(f1s2.substr(42, 7), f2s2.substr(42, 7));  // one drift for both frames
    EXPECT_EQ(f1s1.substr(42, 7), f2s1.substr(42, 7));
    // Stiffness = shear / drift.
    EXPECT_NEAR(field(f1s2, 62, 8), field(f1s2, 23, 9) / field(f1s2, 42, 7), 0.01);
    // An empty line closes each frame, the last one included.
    EXPECT_EQ(r.report[at + 6], "");
    EXPECT_EQ(r.report[at + 9], "");
}

TEST(MistroFrameStiffness, OneFrameCarriesTheStoreyShearAfterEveryLoadCase) {
    // The file holds two load cases, so the table must be printed twice. The rows checked are
    // those of the second, found by searching again after the first title.
    MistroRun r = run_example("telaio_tre_campate.dat", {"/R"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    EXPECT_EQ(count_lines(r.report, "    RIGIDEZZE DEI TELAI:"), 2u);
    std::size_t first = find_line(r.report, "    RIGIDEZZE DEI TELAI:");
    std::size_t at = find_line(r.report, "    RIGIDEZZE DEI TELAI:", first + 1);
    ASSERT_LT(at + 8, r.report.size());
    // With a single frame the shear is the sum of the forces from the top down to that storey. It
    // grows by 8, 6, 4 and 2 to reach 20.00 at storey 1.
    EXPECT_EQ(r.report[at + 4].substr(0, 32), "       1      4             8.00");
    EXPECT_EQ(r.report[at + 5].substr(0, 32), "              3            14.00");
    EXPECT_EQ(r.report[at + 6].substr(0, 32), "              2            18.00");
    EXPECT_EQ(r.report[at + 7].substr(0, 32), "              1            20.00");
}

TEST(MistroFrameStiffness, ZeroInertiaOnSomeFloorsOnlyLeavesOneFrame) {
    // Section type 3 has no inertia and is used for the second beam of storey 2. The beam below it
    // on storey 1 is of type 1 and still joins columns 2 and 3, so one sound beam is enough to
    // keep them in the same frame.
    std::string data = dat({"\"T\" 2 3", "1 2 3 0", "3 3", "5 5", "300000", ".3 .5", ".4 .4", "0 0", "1 3",
                            "1 1", "2 2 2", "2 2 2", "0 0 1", "6 4"});
    MistroRun r = run_mistro(data, {"/R"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    std::size_t at = find_line(r.report, "    RIGIDEZZE DEI TELAI:");
    ASSERT_LT(at + 8, r.report.size());
    // The forces 6 and 4 give shears of 6 at storey 2 and 6 + 4 = 10 at storey 1, all carried by
    // frame 1.
    EXPECT_EQ(r.report[at + 4].substr(0, 32), "       1      2             6.00");
    EXPECT_EQ(r.report[at + 5].substr(0, 32), "              1            10.00");
    EXPECT_EQ(r.report[at + 6], "");
    // The top row of a second frame would stand here; with one frame it must be empty.
    EXPECT_EQ(r.report[at + 7], "");
    EXPECT_EQ(r.report[at + 8], "");
}

// Zero loads: no drift, so a dash stands for the stiffness.
TEST(MistroFrameStiffness, ZeroDriftPrintsADashForTheStiffness) {
    // The zero beam load still makes a valid load case, with flags 1 0 0. Shear and drift are both
    // zero, so their quotient has no value; the dash is aligned with the last digit of the
    // stiffness column.
    MistroRun r = run_mistro(regular_data(2, 1, "1 0 0\r\n0\r\n"), {"/R"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    expect_block(r.report,
                 {"    RIGIDEZZE DEI TELAI:", "",
                  "    telaio  piano       Taglio (t)     Spost.rel. (mm)     Rigidezza (t/mm)", "",
                  "       1      1             0.00            0.000                    -", "", "", ""},
                 "    RIGIDEZZE DEI TELAI:");
}

// ---- regression guard ----------------------------------------------------------

TEST(MistroRegressionSnapshot, ThreeBayFrameReportIsUnchanged) {
    // The whole report is compared with a saved one, "/R" table included, so a change of a single
    // digit or blank anywhere fails. After an intended change of layout or results the saved file
    // must be renewed.
    MistroRun r = run_example("telaio_tre_campate.dat", {"/R"});
    ASSERT_EQ(r.result.status, 0) << r.result.console;
    // The saved text goes through the same report_lines as the new report, so both are split into
    // lines by the same rule.
    std::vector<std::string> saved = report_lines(read_file(source_path("mistro/tests/telaio_tre_campate_R.txt")));
    EXPECT_EQ(r.report, saved);
}

}  // namespace
