// Reading the data: column labels, per-column heights, the ends of the load cases,
// the load flags, and the switches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "mistro_runs.h"
#include "testing/switch_mixes.h"
#include "testing/run_binary.h"

namespace {

using namespace mistro::testing;

TEST(MistroReading, LabelsFiveSevenNineGiveThreeColumnsAndTwoSpans) {
    std::string data = dat({"\"T\" 1 2", "5 7 9 0", "3", "5 4", "300000", ".3 .5", ".4 .4", "1 1", "2 2 2",
                            "0 0 1", "10"});
    ProgramRun r = run_mistro(data);
    ASSERT_EQ(r.status, 0) << r.console;
    expect_block(r.report_lines,
                 {"      5 -  7   5.00     1   0.30  0.50  0.003125", "",
                  "      7 -  9   4.00     1   0.30  0.50  0.003125", ""});
    EXPECT_TRUE(has_line(r.report_lines, "        9               1   0.40  0.40  0.002133"));
}

// Storey 2 of height 0, storey 1 of height -1: both read per-column heights; only
// the storey of height exactly 0 is listed in the column-height table.
TEST(MistroReading, ZeroOrNegativeStoreyHeightReadsTheColumnHeights) {
    std::string data = dat({"\"T\" 2 2", "1 2 0", "0 -1", "3.2 3.4", "4.1 4.3", "5", "300000", ".3 .5",
                            ".4 .4", "1", "1", "2 2", "2 2", "0 0 1", "4 2"});
    ProgramRun r = run_mistro(data);
    ASSERT_EQ(r.status, 0) << r.console;
    expect_block(r.report_lines,
                 {"      2       variabile", "      1       variabile", "", "",
                  "    piano      pil.  altezza   pil.  altezza",
                  "                       (m)             (m)  ", "",
                  "      2          1     3.20      2     3.40 ", "", "", "", "",
                  "    LUCI E SEZIONI DELLE TRAVI"});
}

struct EndingCase {
    const char* what;
    const char* tail;  // after the first load case
};

class MistroLoadCaseEnd : public ::testing::TestWithParam<EndingCase> {};

TEST_P(MistroLoadCaseEnd, EndsNormallyAfterTheLastLoadCase) {
    ProgramRun r = run_mistro(regular_data(2, 1, std::string("0 0 1\r\n10\r\n") + GetParam().tail));
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(contains(r.console, "Fine elaborazione"));
    EXPECT_EQ(count_lines(r.report_lines, "    RISULTATI"), 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, MistroLoadCaseEnd,
                         ::testing::Values(EndingCase{"end of file", ""},
                                           EndingCase{"three zero flags", "0 0 0\r\nnot read\r\n"},
                                           EndingCase{"zero flags on one line", "0,0,0\r\n"}));

// Flags 1, 0, 0: only the beam loads are read; the next values begin the next case.
TEST(MistroReading, FlagsOneZeroZeroReadOnlyTheBeamLoads) {
    ProgramRun r = run_mistro(regular_data(2, 1, "1 0 0\r\n2\r\n0 0 1\r\n10\r\n"));
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string>& lines = r.report_lines;
    EXPECT_EQ(count_lines(lines, "    RISULTATI"), 2);
    const long first = find_line(lines, "    CARICHI");
    const long second = find_line(lines, "    CARICHI", first + 1);
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    const long vertical = find_line(lines, "    CARICHI VERTICALI", first);
    EXPECT_GE(vertical, 0);
    EXPECT_LT(vertical, second);
    EXPECT_EQ(find_line(lines, "    MOMENTI NEI NODI ", first), -1);
    EXPECT_GT(find_line(lines, "    DURAZ ORIZZONTALI", first), second);
    // Symmetric portal under a beam load and no force: no sway beyond rounding.
    const long sway = find_line(lines, "    SPOSTAMENTO DEGLI IMPALCATI", first) + 5;
    ASSERT_GE(sway, 5);
    ASSERT_LT(sway, second);
    const std::string& row = lines[static_cast<std::size_t>(sway)];
    EXPECT_EQ(row.substr(0, 9), "        1");
    EXPECT_LT(std::fabs(std::atof(row.c_str() + 9)), 0.001) << row;
}

// Nothing is carried from one load case to the next: a case reports the same
// whether it comes first or second.
TEST(MistroReading, ALoadCaseGivesTheSameResultsInEitherOrder) {
    const std::string vertical = "1 1 0\r\n3 4\r\n2 5\r\n0 1 0\r\n0 -2 0\r\n";
    const std::string horizontal = "0 0 1\r\n9 6\r\n";
    ProgramRun first = run_mistro(regular_data(3, 2, vertical + horizontal));
    ProgramRun second = run_mistro(regular_data(3, 2, horizontal + vertical));
    ASSERT_EQ(first.status, 0) << first.console;
    ASSERT_EQ(second.status, 0) << second.console;
    auto case_block = [](const std::vector<std::string>& lines, int which) {
        const long a = find_line(lines, "    CARICHI");
        const long b = find_line(lines, "    CARICHI", a + 1);
        // The five empty lines before the next "CARICHI" open the next load case.
        return which == 1 ? std::vector<std::string>(lines.begin() + a, lines.begin() + b - 5)
                          : std::vector<std::string>(lines.begin() + b, lines.end());
    };
    ASSERT_EQ(count_lines(first.report_lines, "    CARICHI"), 2);
    ASSERT_EQ(count_lines(second.report_lines, "    CARICHI"), 2);
    EXPECT_EQ(case_block(first.report_lines, 1), case_block(second.report_lines, 2));
    EXPECT_EQ(case_block(first.report_lines, 2), case_block(second.report_lines, 1));
}

// "/SI" and "/I" both select SI units; with "/C" and "/R" in any order and letter
// case each mix selects exactly the switches it holds.
TEST(MistroReading, EverySwitchMixSelectsExactlyWhatItNames) {
    const auto mixes = telai::testing::switch_mixes({{"SI", {"/SI", "/I"}}, {"C", {"/C"}}, {"R", {"/R"}}});
    for (const auto& mix : mixes) {
        std::string line;
        for (const std::string& arg : mix.args) line += arg + " ";
        ProgramRun r = run_example("portale.dat", mix.args);
        ASSERT_EQ(r.status, 0) << line << r.console;
        const bool si = has_line(r.report_lines, "    Modulo di elasticita` =  300000  N/mm2 ") &&
                        has_line(r.report_lines, "                     (kN/m) ");
        const bool technical = has_line(r.report_lines, "    Modulo di elasticita` =  300000  kg/cm2");
        EXPECT_EQ(si, mix.selected.count("SI") == 1) << line;
        EXPECT_EQ(technical, !si) << line;
        EXPECT_EQ(has_line(r.report_lines, "intestazione: \"PORTALE A UNA CAMPATA\""), mix.selected.count("C") == 1)
            << line;
        EXPECT_EQ(has_line(r.report_lines, "    RIGIDEZZE DEI TELAI:"), mix.selected.count("R") == 1) << line;
    }
}

// The trace names each value as the data layout does, storeys and floors counted
// from the bottom though given from the top; a decimal comma in the height of a
// storey shifts the rest of the frame, and the trace shows where.
TEST(MistroReading, TraceNamesEveryValueAndShowsWhereADecimalCommaShiftsTheFile) {
    ProgramRun r = telai::testing::run_on_example("mistro", "examples/mistro/telaio_tre_campate.dat",
                                                  {.args = {"--trace", "t.txt"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string trace = telai::testing::read_file(r.dir + "/t.txt");
    for (const char* line : {"riga 1, colonna 1: titolo = \"TELAIO A 3 CAMPATE E 4 PIANI\"\n",
                             "riga 3, colonna 1: altezza del piano 4 = 3.20\n",
                             "riga 3, colonna 19: altezza del piano 1 = 4.00\n",
                             "riga 9, colonna 4: tipo di sezione della campata 2 dell'impalcato 4 = 1\n",
                             "riga 23, colonna 1: forza orizzontale dell'impalcato 4 = 8.0\n"})
        EXPECT_TRUE(contains(trace, line)) << line << trace;

    std::string data = telai::testing::read_file(telai::testing::source_path("examples/mistro/portale.dat"));
    data.replace(data.find("3.50"), 4, "3,50");
    ProgramRun shifted = run_mistro(data, {"--trace", "t.txt"});
    const std::string shifted_trace = telai::testing::read_file(shifted.dir + "/t.txt");
    for (const char* line : {"riga 3, colonna 1: altezza del piano 1 = 3\n",
                             "riga 3, colonna 3: luce della campata 1 = 50\n",
                             "riga 4, colonna 1: modulo di elasticit\u00e0 = 6.00\n"})
        EXPECT_TRUE(contains(shifted_trace, line)) << line << shifted_trace;
}

}  // namespace
