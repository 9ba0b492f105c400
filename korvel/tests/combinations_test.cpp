// Whole runs with load combinations: a combination's results against the
// conditions' own (factor 1, factor 2, two conditions, a condition named twice),
// the equilibrium of a combination, the envelope and its choice of combination,
// and the stops on a wrong combinations file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "testing/json_document.h"
#include "testing/lines.h"
#include "core/numeric.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::Json;
using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::run_on_example;

const std::string example = "examples/korvel/telaio_tre_piani.dat";   // two load conditions
const std::string combinations =
    "\"UNO\"      1 1 0\r\n"
    "\"DOPPIO\"   1 2 0\r\n"
    "\"SOMMA\"    1 1 2 1 0\r\n"
    "\"RIPETUTO\" 1 1 1 1 0\r\n"
    "\"SLU\"      1 1.3 2 1.5 0\r\n";
const char* const names[] = {"UNO", "DOPPIO", "SOMMA", "RIPETUTO", "SLU"};

ProgramRun run_with(const std::string& file, std::vector<std::string> more_args = {}) {
    std::vector<std::string> args = {"--combinations", "comb.txt", "--json", "d.json"};
    args.insert(args.end(), more_args.begin(), more_args.end());
    return run_on_example("korvel", example, {.args = args, .files = {{"comb.txt", file}}});
}

float f(const Json& j) { return j.get<float>(); }
float sum(float a, float fa, float b, float fb) { return telai::store(telai::x(fa) * telai::x(a) + telai::x(fb) * telai::x(b)); }

// The results of a condition or a combination as one list of numbers: every node
// movement, then every member end action.
std::vector<float> node_and_member_values(const Json& record) {
    std::vector<float> v;
    for (const Json& n : record["nodes"])
        for (const char* key : {"dx", "dy", "rotation"}) v.push_back(f(n[key]));
    for (const Json& m : record["members"])
        for (const char* end : {"start", "end"})
            for (const char* key : {"N", "V", "M"}) v.push_back(f(m[end][key]));
    return v;
}

// The report lines of the results that follow the `occurrence`-th node table: the
// three tables, up to the empty line after the last support row.
std::vector<std::string> results_block(const std::vector<std::string>& lines, long occurrence) {
    long from = -1;
    for (long n = 0; n < occurrence; ++n) from = find_line(lines, "    SPOSTAMENTI E ROTAZIONI DEI NODI", from + 1);
    long to = find_line(lines, "    AZIONI SUI VINCOLI ( ED EVENTUALE SQUILIBRIO DEI NODI )", from) + 4;
    while (to < static_cast<long>(lines.size()) && !lines[static_cast<std::size_t>(to)].empty()) ++to;
    return {lines.begin() + from, lines.begin() + to};
}

TEST(KorvelCombinations, FactorsScaleAndAddTheConditionsStoredResults) {
    const ProgramRun r = run_with(combinations);
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string text = read_file(r.dir + "/d.json");
    EXPECT_EQ(telai::testing::schema_faults(text), "");
    const Json doc = telai::testing::parse_document(text);
    const Json& conditions = doc["results"]["load_conditions"];
    const Json& combined = doc["results"]["combinations"];
    ASSERT_EQ(combined.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(combined[k]["name"], names[k]);
    EXPECT_EQ(combined[4]["factors"], Json::parse(R"([{"case": 1, "factor": 1.3}, {"case": 2, "factor": 1.5}])"));
    EXPECT_EQ(combined[3]["factors"], Json::parse(R"([{"case": 1, "factor": 2}])"));

    const std::vector<float> one = node_and_member_values(conditions[0]);
    const std::vector<float> two = node_and_member_values(conditions[1]);
    EXPECT_EQ(node_and_member_values(combined[0]), one);
    EXPECT_EQ(combined[0]["supports"], conditions[0]["supports"]);
    std::vector<float> doubled, added;
    for (std::size_t i = 0; i < one.size(); ++i) {
        doubled.push_back(2 * one[i]);
        added.push_back(sum(one[i], 1, two[i], 1));
    }
    EXPECT_EQ(node_and_member_values(combined[1]), doubled);
    EXPECT_EQ(node_and_member_values(combined[2]), added);
    EXPECT_EQ(combined[3], [&] { Json j = combined[1]; j["name"] = "RIPETUTO"; return j; }());

    // In the report, the combination's factors and then the tables of a condition,
    // the first one's the very lines of its condition.
    const long heading = find_line(r.report_lines, "    COMBINAZIONE  SLU");
    ASSERT_NE(heading, -1);
    const auto row = [&](long n) { return r.report_lines.at(static_cast<std::size_t>(heading + n)); };
    EXPECT_EQ(row(2), "    condizione      fattore");
    EXPECT_EQ(row(4), "             1       1.3000");
    EXPECT_EQ(row(5), "             2       1.5000");
    EXPECT_EQ(results_block(r.report_lines, 3), results_block(r.report_lines, 1));
}

// The supports of the combination 1.3 x condition 1 + 1.5 x condition 2 carry
// 1.3 x the storey forces 10, 20, 30 t plus 1.5 x 5 t at the top, and 1.5 x the
// 4 t/m on the nine beams of 5 m; moments about the origin.
TEST(KorvelCombinations, SupportActionsOfACombinationBalanceItsLoads) {
    const ProgramRun r = run_with(combinations);
    ASSERT_EQ(r.status, 0) << r.console;
    const Json doc = telai::testing::parse_document(read_file(r.dir + "/d.json"));
    const Json& nodes = doc["input"]["nodes"];
    double sx = 0, sy = 0, sm = 0;
    for (const Json& s : doc["results"]["combinations"][4]["supports"]) {
        const Json& node = nodes.at(s["node"].get<std::size_t>() - 1);
        const double node_x = f(node["x"]), node_y = f(node["y"]);
        sx += f(s["Fx"]);
        sy += f(s["Fy"]);
        sm += f(s["M"]) + node_x * f(s["Fy"]) - node_y * f(s["Fx"]);
    }
    EXPECT_NEAR(sx, 1.3 * 60 + 1.5 * 5, 0.01);
    EXPECT_NEAR(sy, 1.5 * -180, 0.01);
    EXPECT_NEAR(sm, 1.3 * -(3.5 * 10 + 6.5 * 20 + 9.5 * 30) + 1.5 * (-9.5 * 5 - 3 * 20 * (2.5 + 7.5 + 12.5)), 0.1);
}

// Each extreme is the largest (smallest) value over the combinations, named by
// the first combination that reaches it: RIPETUTO equals DOPPIO everywhere and is
// never named.
TEST(KorvelCombinations, EnvelopeNamesTheFirstCombinationThatGivesEachExtreme) {
    const ProgramRun r = run_with(combinations, {"/SI"});
    ASSERT_EQ(r.status, 0) << r.console;
    const Json doc = telai::testing::parse_document(read_file(r.dir + "/d.json"));
    const Json& combined = doc["results"]["combinations"];
    const Json& envelope = doc["results"]["envelope"]["members"];
    ASSERT_EQ(envelope.size(), 21u);
    for (std::size_t m = 0; m < envelope.size(); ++m) {
        for (const char* end : {"start", "end"}) {
            for (const char* action : {"N", "V", "M"}) {
                std::size_t largest = 0, smallest = 0;
                for (std::size_t k = 1; k < combined.size(); ++k) {
                    const float v = f(combined[k]["members"][m][end][action]);
                    if (v > f(combined[largest]["members"][m][end][action])) largest = k;
                    if (v < f(combined[smallest]["members"][m][end][action])) smallest = k;
                }
                const Json& e = envelope[m][end][action];
                const std::string where = std::to_string(m + 1) + " " + end + " " + action;
                EXPECT_EQ(f(e["max"]), f(combined[largest]["members"][m][end][action])) << where;
                EXPECT_EQ(e["max_combination"], names[largest]) << where;
                EXPECT_EQ(f(e["min"]), f(combined[smallest]["members"][m][end][action])) << where;
                EXPECT_EQ(e["min_combination"], names[smallest]) << where;
            }
        }
    }

    // The report's row of the moment at the start of member 13, the first beam.
    const Json& m1 = envelope[12]["start"]["M"];
    const long at = find_line(r.report_lines, "    INVILUPPO DELLE CARATTERISTICHE DI SOLLECITAZIONE NELLE ASTE");
    ASSERT_NE(at, -1);
    EXPECT_EQ(r.report_lines.at(static_cast<std::size_t>(at + 2)),
              "    asta  azione      massimo  combinazione       minimo  combinazione");
    const std::string expected =
        telai::testing::printed_as("     13   \\      \\########.##  \\          \\  ########.##",
                                   {"M1 (kNm)", f(m1["max"]), m1["max_combination"].get<std::string>(), f(m1["min"])}) +
        "  " + m1["min_combination"].get<std::string>();
    EXPECT_NE(find_line(r.report_lines, expected, at), -1) << expected;
}

// A file that cannot be read, or a wrong value in it, stops the run before the
// frame is read; a case that does not exist is known after the last condition,
// whose results stay in the report; the combinations file is never written over.
TEST(KorvelCombinations, WrongFilesStopTheRun) {
    ProgramRun missing = run_on_example("korvel", example, {.args = {"--combinations", "nessuno.txt"}});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(contains(missing.console, "File not found in KORVEL (file delle combinazioni nessuno.txt)\n"))
        << missing.console;
    EXPECT_EQ(missing.report, "");

    ProgramRun wrong = run_with("\"SLU\" 1 1.3 2 1,5 0\r\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(contains(wrong.console, "COMBINAZIONE \"SLU\": IL FILE FINISCE SENZA LO 0 CHE LA CHIUDE\n"
                                        "STOP in KORVEL (file delle combinazioni comb.txt, riga 1)\n"))
        << wrong.console;
    EXPECT_EQ(wrong.report, "");

    ProgramRun unknown = run_with("\"SLU\" 1 1.3 2 1.5 0\r\n\"SLV\" 1 1 3 1 0\r\n");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(contains(unknown.console, "COMBINAZIONE \"SLV\": IL CASO DI CARICO 3 NON ESISTE (I CASI SONO 2)\n"
                                          "STOP in KORVEL (file delle combinazioni comb.txt, riga 2)\n"))
        << unknown.console;
    EXPECT_EQ(telai::testing::occurrences(unknown.report, "    SPOSTAMENTI E ROTAZIONI DEI NODI"), 2u);
    EXPECT_FALSE(contains(unknown.report, "COMBINAZIONE"));

    // Neither the report nor the document is written over the combinations file
    // (in capitals: KORVEL turns the unit's name into capitals).
    const std::string file = "\"SLU\" 1 1.3 2 1.5 0\r\n";
    for (const auto& [args, note] :
         {std::pair<std::vector<std::string>, std::string>{{"--output", "COMB.TXT"}, "(relazione COMB.TXT = file delle combinazioni COMB.TXT)"},
          {{"--json", "COMB.TXT"}, "(file JSON COMB.TXT = file delle combinazioni COMB.TXT)"}}) {
        std::vector<std::string> all = {"--combinations", "COMB.TXT"};
        all.insert(all.end(), args.begin(), args.end());
        ProgramRun same = run_on_example("korvel", example, {.args = all, .files = {{"COMB.TXT", file}}});
        EXPECT_EQ(same.status, 2);
        EXPECT_TRUE(contains(telai::testing::unwrapped(same.console), "Path/File access error in KORVEL " + note + "\n"))
            << same.console;
        EXPECT_EQ(read_file(same.dir + "/COMB.TXT"), file);
    }
}

}  // namespace

namespace {

// A factor no float holds, or factors of one case whose sum none holds: the fatal
// error names the file, the line and the combination.
TEST(KorvelCombinations, FactorBeyondTheRangeOfTheNumbersNamesItsPlace) {
    const struct {
        const char* file;
        const char* stop;
    } cases[] = {
        {"\"SLU\" 1 1.3 0\r\n\"SLV\" 1 1\r\n 2 3.5e38 0\r\n",
         "Overflow in KORVEL (file delle combinazioni comb.txt, riga 3, combinazione \"SLV\")\n"},
        {"\"SLU\" 1 3e38 2 1 1 3e38 0\r\n",
         "Overflow in KORVEL (file delle combinazioni comb.txt, riga 1, combinazione \"SLU\")\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_with(c.file);
        EXPECT_EQ(r.status, 2) << c.file;
        EXPECT_TRUE(contains(telai::testing::unwrapped(r.console), c.stop)) << r.console;
        EXPECT_EQ(r.report, "") << c.file;
    }
}

// The combinations file is read as a stream, as the data file is: a wrong value
// stops the run at once, however much of the file is still to come (here a FIFO
// whose writer keeps it open).
TEST(KorvelCombinations, FileIsReadAsAStream) {
    const std::string dir = telai::testing::temp_dir("stream");
    telai::testing::write_file(dir + "/dati.dat", read_file(telai::testing::source_path(example)));
    const std::string fifo = dir + "/comb.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR);   // open for good: no end of file comes
    ASSERT_GE(writer, 0);
    const std::string start = "\"SLU\" 1 1.3 2 x 0\r\n";
    ASSERT_EQ(::write(writer, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    telai::testing::RunningProgram run(
        "korvel", {"--combinations", "comb.fifo", "--data", "dati.dat", "--output", "r.txt"}, dir, {});
    const bool stopped = run.wait_for_console({"STOP in KORVEL (file delle combinazioni comb.fifo, riga 1)"});
    ::close(writer);
    run.type("\n");   // the key the stop waits for
    const telai::testing::RunResult r = run.finish();
    EXPECT_TRUE(stopped) << "the run waited for the end of the combinations file";
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.console, "COMBINAZIONE \"SLU\": IL FATTORE DEL CASO DI CARICO 2 NON E' UN NUMERO: x\n"))
        << r.console;
}

}  // namespace

// Negative counts read as a frame without nodes or members: its condition and its
// combination are reported empty, as the condition alone is, the run ends normally.
TEST(KorvelCombinations, AFrameReadWithNegativeCountsIsCombinedEmpty) {
    const std::string data = "\"T\"\r\n-1 -1 0 1\r\n300000\r\n.3 .4\r\n0 0\r\n";
    const ProgramRun r = telai::testing::run_on_data(
        "korvel", data, {.args = {"--combinations", "comb.txt"}, .files = {{"comb.txt", "\"C1\" 1 1 0\r\n"}}});
    EXPECT_EQ(r.status, 0) << r.console;
    EXPECT_TRUE(contains(r.report, "    COMBINAZIONE  C1")) << r.report;
}
