// Whole runs on the reading of the data: the frame group and the load records,
// their echo under /C, and the errors of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::occurrences;
using telai::testing::read_file;
using telai::testing::run_on_data;
using telai::testing::source_path;

// Two columns on a common base: node 1 clamped, node 2 at its top, node 3 with
// the code under test, members 1-2 and 1-3 of section 1.
std::string frame_with_code(const std::string& code_and_springs) {
    return "\"CODICI\"\r\n3 2 0 1\r\n0 0 111\r\n0 3 000\r\n4 0 " + code_and_springs +
           "\r\n300000\r\n.3 .5\r\n1 2 1\r\n1 3 1\r\n";
}

TEST(KorvelFrameInput, SpringConstantsFollowTheCodeInPositionOrder) {
    auto one = run_on_data("korvel", frame_with_code("0C1, 500"), {.args = {"/C"}});
    ASSERT_EQ(one.status, 0) << one.console;
    long node = find_line(one.report_lines, "   nodo  3    x =  4        y =  0        vincolo 0C1");
    ASSERT_NE(node, -1);
    EXPECT_EQ(one.report_lines[static_cast<std::size_t>(node + 1)], "      costante elastica 2  =  500 ");
    EXPECT_EQ(one.report_lines[static_cast<std::size_t>(node + 2)], "modulo elastico E =  300000 ");

    auto three = run_on_data("korvel", frame_with_code("CCC\r\n100\r\n200\r\n300"), {.args = {"/C"}});
    ASSERT_EQ(three.status, 0) << three.console;
    node = find_line(three.report_lines, "   nodo  3    x =  4        y =  0        vincolo CCC");
    ASSERT_NE(node, -1);
    EXPECT_EQ(three.report_lines[static_cast<std::size_t>(node + 1)], "      costante elastica 1  =  100 ");
    EXPECT_EQ(three.report_lines[static_cast<std::size_t>(node + 2)], "      costante elastica 2  =  200 ");
    EXPECT_EQ(three.report_lines[static_cast<std::size_t>(node + 3)], "      costante elastica 3  =  300 ");
    // One elastic support: every node row has the three spring columns.
    EXPECT_NE(find_line(three.report_lines, "    nodo      x (m)       y (m)     vincolo      rigidezza del vincolo"), -1);
    EXPECT_NE(find_line(three.report_lines, "      1        0.00        0.00       111         -           -           -    "), -1);
    EXPECT_NE(find_line(three.report_lines, "      3        4.00        0.00       CCC    1.0000E+02  2.0000E+02  3.0000E+02"), -1);
}

TEST(KorvelFrameInput, WithoutSpringsTheNodeTableHasNoSpringColumns) {
    auto r = run_on_data("korvel", frame_with_code("111"));
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NE(find_line(r.report_lines, "    nodo      x (m)       y (m)     vincolo"), -1);
    EXPECT_NE(find_line(r.report_lines, "      3        4.00        0.00       111  "), -1);
    EXPECT_NE(find_line(r.report_lines, "      2     1   3         0.30         0.50        0.1500        0.003125"), -1);
}

// Counts and node, member and section numbers are reals: the echo shows them as
// read, and the tables are indexed by the nearest whole number.
TEST(KorvelFrameInput, NumbersAreEchoedAsReadAndUsedRounded) {
    auto r = run_on_data("korvel",
                         "\"REALI\"\r\n3.4 2 0 1\r\n0 0 111\r\n0 3 000\r\n4 3 000\r\n300000\r\n.3 .5\r\n"
                         "1 2 1\r\n2.4 3 1\r\n1.4 0\r\n2.4 10 0 0\r\n",
                         {.args = {"/C"}});
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NE(find_line(r.report_lines, "numero di nodi:  3.4 "), -1);
    EXPECT_NE(find_line(r.report_lines, "   asta  2       estremi:  2.4  3         sezione tipo:  1 "), -1);
    EXPECT_NE(find_line(r.report_lines, "      2     2   3         0.30         0.50        0.1500        0.003125"), -1);
    EXPECT_NE(find_line(r.report_lines, " 1.4 carichi nodali:"), -1);
    EXPECT_NE(find_line(r.report_lines, "   nodo  2.4  Fx =  10      Fy =  0       M =  0 "), -1);
    EXPECT_NE(find_line(r.report_lines, "      2         10.00         0.00         0.00"), -1);
}

struct BadData {
    const char* what;
    std::string data;
    std::vector<std::string> messages;   // console lines, in order
};

class KorvelFrameErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(KorvelFrameErrors, AreAllReportedThenTheRunStopsBeforeTheDataReport) {
    const BadData& c = GetParam();
    auto r = run_on_data("korvel", c.data, {.args = {"/C/D"}});
    EXPECT_EQ(r.status, 1) << c.what << r.console;
    std::size_t at = 0;
    for (const auto& m : c.messages) {
        std::size_t found = r.console.find("\n" + m + "\n", at);
        ASSERT_NE(found, std::string::npos) << c.what << ": " << m << "\n" << r.console;
        at = found + 1;
    }
    EXPECT_TRUE(contains(r.console.substr(at), "STOP in KORVEL")) << r.console;
    EXPECT_TRUE(contains(r.console, "Hit any key to return to system"));
    EXPECT_EQ(find_line(r.report_lines, "    COORDINATE E VINCOLI DEI NODI"), -1) << c.what;
}

const std::string sections = "300000\r\n.3 .5\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, KorvelFrameErrors,
    ::testing::Values(
        BadData{"two-character code", frame_with_code("01"),
                {"Elemento  3  del codice vincolo nodo  3  non ammissibile"}},
        BadData{"bad letter", frame_with_code("0X2"),
                {"Elemento  2  del codice vincolo nodo  3  non ammissibile",
                 "Elemento  3  del codice vincolo nodo  3  non ammissibile"}},
        BadData{"too many nodes and members", "\"GRANDE\"\r\n301 501 13 51\r\n",
                {"numero eccessivo di nodi", "numero eccessivo di aste", "numero eccessivo di impalcati",
                 "numero eccessivo di tipi sezione"}},
        BadData{"more than 300 nodes before rounding", "\"GRANDE\"\r\n300.4 1 0 1\r\n", {"numero eccessivo di nodi"}},
        BadData{"section type below 1 although it rounds to 1",
                "\"SEZIONI\"\r\n2 1 0 1\r\n0 0 111\r\n0 3 000\r\n" + sections + "1 2 .6\r\n",
                {"tipo di sezione inaccettabile per la trave  1 "}},
        BadData{"section types 0 and section_count + 1",
                "\"SEZIONI\"\r\n3 3 0 1\r\n0 0 111\r\n0 3 000\r\n4 3 000\r\n" + sections +
                    "1 2 0\r\n2 3 2\r\n1 3 1\r\n",
                {"tipo di sezione inaccettabile per la trave  1 ", "tipo di sezione inaccettabile per la trave  2 "}},
        BadData{"member end nodes outside the frame",
                "\"NODI\"\r\n2 3 0 1\r\n0 0 111\r\n0 3 000\r\n" + sections + "0 2 1\r\n1 3 1\r\n3 -1 1\r\n",
                {"nodo iniziale inaccettabile per l'asta  1 ", "nodo finale inaccettabile per l'asta  2 ",
                 "nodo iniziale inaccettabile per l'asta  3 ", "nodo finale inaccettabile per l'asta  3 "}},
        BadData{"member of zero length",
                "\"LUNGHEZZA\"\r\n3 2 0 1\r\n0 0 111\r\n0 3 000\r\n0 3 000\r\n" + sections + "1 2 1\r\n2 3 1\r\n",
                {"lunghezza nulla per l'asta  2 "}},
        BadData{"beam node outside the frame",
                "\"TRAVERSO\"\r\n3 2 2 1\r\n0 0 111\r\n0 3 000\r\n4 3 000\r\n2 3 0\r\n4 0\r\n" + sections +
                    "1 2 1\r\n2 3 1\r\n",
                {"nodo  4  inesistente nel traverso  2 "}},
        BadData{"beam lists beyond 312 entries",
                [] {
                    std::string d = "\"TRAVERSI\"\r\n2 1 2 1\r\n0 0 111\r\n0 3 000\r\n";
                    for (int i = 0; i < 200; ++i) d += "2 ";
                    d += "0\r\n";
                    for (int i = 0; i < 200; ++i) d += "2 ";
                    return d + "0\r\n" + sections + "1 2 1\r\n";
                }(),
                {"numero eccessivo di nodi nei traversi inestensibili"}}));

TEST(KorvelFrameErrors, MembersAfterABadSectionAreStillReadAndEchoed) {
    auto r = run_on_data("korvel",
                         "\"SEZIONI\"\r\n3 2 0 1\r\n0 0 111\r\n0 3 000\r\n4 3 000\r\n" + sections +
                             "1 2 2\r\n2 3 1\r\n",
                         {.args = {"/C"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(find_line(r.report_lines, "   asta  2       estremi:  2  3           sezione tipo:  1 "), -1);
    EXPECT_EQ(find_line(r.report_lines, std::string(60, '-')), -1);   // the group was not read without error
}

TEST(KorvelFrameErrors, HeaderErrorsStopBeforeTheNodesAreRead) {
    auto r = run_on_data("korvel", "\"GRANDE\"\r\n301 501 0 1\r\n", {.args = {"/C"}});
    EXPECT_EQ(r.status, 1) << r.console;   // no "Input past end of file"
    EXPECT_NE(find_line(r.report_lines, "numero di nodi:  301 "), -1);
    EXPECT_EQ(find_line(r.report_lines, "dati relativi ai nodi:"), -1);
}

TEST(KorvelLoadErrors, RecordNumbersOutsideTheFrameStopAsTheRecordIsRead) {
    const std::string frame = "\"CARICHI\"\r\n2 1 0 1\r\n0 0 111\r\n0 3 000\r\n" + sections + "1 2 1\r\n";
    auto node = run_on_data("korvel", frame + "1 0\r\n2 1 0 0\r\n2 0\r\n3 1 0 0\r\n1 2 3 4\r\n");
    EXPECT_EQ(node.status, 1);
    EXPECT_TRUE(contains(node.console, "nodo  3  inesistente nel carico nodale  1  della condizione di carico  2 "))
        << node.console;
    // The first load condition was solved and reported; the second stops unread.
    long results = find_line(node.report_lines, "    SPOSTAMENTI E ROTAZIONI DEI NODI");
    EXPECT_NE(results, -1);
    EXPECT_EQ(find_line(node.report_lines, "    SPOSTAMENTI E ROTAZIONI DEI NODI", results + 1), -1);
    auto member = run_on_data("korvel", frame + "0 1\r\n2 0 1\r\n");
    EXPECT_EQ(member.status, 1);
    EXPECT_TRUE(contains(member.console, "asta  2  inesistente nel carico distribuito  1  della condizione di carico  1 "))
        << member.console;
    EXPECT_EQ(find_line(member.report_lines, "    CARICHI SULLE ASTE"), -1);
}

// A count of nodes or members below zero makes empty tables: the load conditions
// are still read and reported, with no row, and the run ends normally.
TEST(KorvelFrameInput, NegativeCountsGiveEmptyTablesAndTheRunEnds) {
    for (const char* counts : {"0 -1 0 1", "-2 -1 0 1"}) {
        auto r = run_on_data("korvel", std::string("\"VUOTO\"\r\n") + counts + "\r\n300000\r\n.3 .5\r\n0 0\r\n");
        EXPECT_EQ(r.status, 0) << counts << "\n" << r.console << r.errors;
        EXPECT_TRUE(contains(r.console, "FINE ELABORAZIONE")) << counts;
    }
}

// A record count far beyond any data file is still only a count: the echo shows it
// and the records are read until the data end, as for any count too large.
TEST(KorvelLoadErrors, HugeRecordCountReadsToTheDataEnd) {
    const std::string frame = "\"CARICHI\"\r\n2 1 0 1\r\n0 0 111\r\n0 3 000\r\n" + sections + "1 2 1\r\n";
    auto r = run_on_data("korvel", frame + "1E30 0\r\n2 1 0 0\r\n", {.args = {"/C"}});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "Input past end of file")) << r.console;
    EXPECT_NE(find_line(r.report_lines, " 1E+30 carichi nodali:"), -1);
    EXPECT_NE(find_line(r.report_lines, "   nodo  2    Fx =  1       Fy =  0       M =  0 "), -1);
}

// Blanks and empty lines after the last load condition end the run as the end of
// the file does; an empty line followed by more data is still a value, the count
// of the nodal loads of one more condition.
TEST(KorvelLoadConditions, BlanksAndEmptyLinesAfterTheLastOneEndTheRun) {
    const std::string portal = read_file(source_path("examples/korvel/portale.dat"));
    const auto plain = run_on_data("korvel", portal);
    ASSERT_EQ(plain.status, 0) << plain.console;
    struct Case { std::string tail; std::size_t conditions; };
    const Case cases[] = {
        {"\r\n", 2}, {"\r\n  \r\n\r\n", 2}, {"   ", 2}, {"\n\n", 2}, {"\r\n\x1a" "9 9\r\n", 2},
        {"\r\n0\r\n", 3},
    };
    for (const Case& c : cases) {
        auto r = run_on_data("korvel", portal + c.tail);
        EXPECT_EQ(r.status, 0) << c.tail << r.console;
        EXPECT_TRUE(contains(r.console, "FINE ELABORAZIONE")) << c.tail;
        EXPECT_EQ(occurrences(r.report, "SPOSTAMENTI E ROTAZIONI DEI NODI"), c.conditions) << c.tail;
        if (c.conditions == 2) {
            EXPECT_EQ(r.report, plain.report) << c.tail;
        }
    }
}

// The trace names each value as the data layout does, load records by record and
// condition; a decimal comma in a coordinate puts the rest of the line into the
// constraint code, which the trace shows before the stop on the code.
TEST(KorvelTrace, NamesEveryValueAndShowsWhereADecimalCommaShiftsTheFile) {
    auto r = run_on_data("korvel", read_file(source_path("examples/korvel/telaio_tre_piani.dat")),
                         {.args = {"--trace", "t.txt"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string trace = read_file(r.dir + "/t.txt");
    for (const char* line : {"riga 2, colonna 9: numero dei tipi di sezione = 3\n",
                             "riga 4, colonna 5: codice di vincolo del nodo 2 = 11C\n",
                             "riga 4, colonna 10: costante della molla in direzione 3 del nodo 2 = 8000\n",
                             "riga 19, colonna 1: nodo del traverso 1 = 5\n",
                             "riga 47, colonna 3: Fx del carico nodale 2 della condizione di carico 1 = 20\n"})
        EXPECT_TRUE(contains(trace, line)) << line << trace;

    std::string data = read_file(source_path("examples/korvel/portale.dat"));
    data.replace(data.find("5 3 000"), 7, "5 3,5 000");
    auto shifted = run_on_data("korvel", data, {.args = {"--trace", "t.txt"}});
    EXPECT_EQ(shifted.status, 1) << shifted.console;
    const std::string shifted_trace = read_file(shifted.dir + "/t.txt");
    for (const char* line : {"riga 5, colonna 3: y del nodo 3 = 3\n",
                             "riga 5, colonna 5: codice di vincolo del nodo 3 = 5 000\n"})
        EXPECT_TRUE(contains(shifted_trace, line)) << line << shifted_trace;
}

}  // namespace
