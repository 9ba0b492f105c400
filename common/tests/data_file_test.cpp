// The data file as a new user writes it, seen through DURAZ: the trace of what was
// read, the place of the last value in the note of a stop, a byte-order mark.
#include <gtest/gtest.h>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using namespace telai::testing;

const char* three_storeys = "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n";
const char* top_line = "piano  3    W = 100.00 t    h =  9.00 m    gamma = 1.500    F = 12.60 t";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(DataTrace, ListsEveryValueWithItsPlaceAndLeavesTheRunAsItWas) {
    const ProgramRun plain = run_on_data("duraz", three_storeys);
    const ProgramRun traced = run_on_data("duraz", three_storeys, {.args = {"--trace", "traccia.txt"}});
    ASSERT_EQ(traced.status, 0) << traced.console;
    EXPECT_EQ(traced.report, plain.report);
    // The console only names the trace, last.
    EXPECT_EQ(traced.console, plain.console + "Traccia dei dati scritta in traccia.txt\n");
    const auto trace = lines_of(read_file(traced.dir + "/traccia.txt"));
    ASSERT_EQ(trace.size(), 12u);   // the count, five factors, three heights, three weights
    EXPECT_EQ(trace[0], "riga 1, colonna 1: numero dei piani = 3");
    EXPECT_EQ(trace[5], "riga 2, colonna 18: coefficiente 5 = 1");
    EXPECT_EQ(trace[11], "riga 4, colonna 11: peso del piano 3 = 100");
}

TEST(DataTrace, AFileThatCannotBeWrittenIsAFatalErrorNamingIt) {
    auto r = run_on_data("duraz", three_storeys, {.args = {"--trace=manca/t.txt"}});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.console, "Path not found in DURAZ (file della traccia manca/t.txt)\n")) << r.console;
    auto same = run_on_data("duraz", three_storeys, {.args = {"--trace", "dati.dat"}});
    EXPECT_EQ(same.status, 2);
    EXPECT_TRUE(contains(unwrapped(same.console), "Path/File access error in DURAZ (file della traccia dati.dat = file dei dati dati.dat)\n"))
        << same.console;
    EXPECT_EQ(read_file(same.dir + "/dati.dat"), three_storeys);
}

// Mistakes a user makes in a data file, and what the run now says about each.
TEST(DataFileMistakes, EachGetsItsMessage) {
    struct Case { const char* what; std::string data; int status; const char* console; };
    const Case cases[] = {
        {"byte-order mark", std::string("\xEF\xBB\xBF") + three_storeys, 0, "Elaborazione terminata\n"},
        {"cut after the heights", "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n", 2,
         "Input past end of file in DURAZ\nultimo valore letto: riga 3 del file dei dati\n"},
        {"no storeys", "0\r\n1 1 1 1 1\r\n", 2, "Subscript out of range in DURAZ (livelli dei piani)\nultimo valore letto: riga 2 del file dei dati\n"},
    };
    for (const Case& c : cases) {
        auto r = run_on_data("duraz", c.data);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.console;
        EXPECT_TRUE(contains(r.console, c.console)) << c.what << "\n" << r.console;
        if (c.status == 0) {
            EXPECT_EQ(r.report_lines.at(0), top_line) << c.what;
        }
    }
}

}  // namespace
