// Whole runs on building data: limits, section type checks, the echo and the data
// errors that would otherwise divide by zero.
#include <gtest/gtest.h>

#include "building_data.h"
#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"
#include "testing/switch_mixes.h"

namespace {

using dulik_test::BuildingData;
using dulik_test::FrameData;
using telai::testing::contains;
using telai::testing::find_line;
using telai::testing::occurrences;
using telai::testing::ProgramRun;
using telai::testing::read_file;
using telai::testing::run_on_data;
using telai::testing::source_path;

// One x frame of two columns, one storey.
BuildingData portal() {
    BuildingData b;
    b.frames = {FrameData{{1, 2}, 0, {5}}};
    return b;
}

TEST(DulikLimits, HundredSixtyColumnEntriesAreAcceptedTheNextOneStops) {
    // 40 x frames of 4 columns: 160 entries, each frame one storey of 3 spans.
    BuildingData b;
    b.nx = 40;
    for (int t = 0; t < 40; ++t) b.frames.push_back(FrameData{{1, 2, 3, 4}, float(t), {4, 4, 4}});
    ProgramRun ok = run_on_data("dulik", b.text());
    EXPECT_EQ(ok.status, 0) << ok.console;
    EXPECT_FALSE(contains(ok.console, "NUMERO ECCESSIVO"));

    // A 161st number stops the run even though the closing 0 follows it.
    b.frames.back().columns.push_back(5);
    ProgramRun over = run_on_data("dulik", b.text());
    EXPECT_EQ(over.status, 1);
    EXPECT_TRUE(contains(over.console, "NUMERO ECCESSIVO DI PILASTRI")) << over.console;
    EXPECT_TRUE(contains(over.console, "STOP in DULIK")) << over.console;
}

struct CountCase {
    int nx, storeys, types;
    const char* message;  // nullptr: accepted
};

class DulikCounts : public ::testing::TestWithParam<CountCase> {};

// Counts written straight into group 1: the tests come before any further value is
// read, so the rest of the file does not matter when a limit is exceeded.
TEST_P(DulikCounts, LimitsAreTestedFramesFirst) {
    const CountCase& c = GetParam();
    BuildingData b;
    b.nx = c.nx;
    for (int t = 0; t < c.nx; ++t) b.frames.push_back(FrameData{{t + 1}, float(t), {}});
    b.heights_top_down.assign(static_cast<std::size_t>(c.storeys), 3.0f);
    b.sections.assign(static_cast<std::size_t>(c.types), {0.3f, 0.3f});
    ProgramRun r = run_on_data("dulik", b.text());
    if (c.message == nullptr) {
        EXPECT_EQ(r.status, 0) << r.console;
        EXPECT_FALSE(contains(r.console, "NUMERO ECCESSIVO"));
    } else {
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(contains(r.console, c.message)) << r.console;
        // Only the first failing limit is reported.
        int messages = 0;
        for (const char* m : {"NUMERO ECCESSIVO DI TELAI", "NUMERO ECCESSIVO DI PIANI",
                              "NUMERO ECCESSIVO DI TIPI DI SEZIONE", "NUMERO NEGATIVO DI TELAI"})
            messages += contains(r.console, m);
        EXPECT_EQ(messages, 1) << r.console;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DulikCounts,
    ::testing::Values(CountCase{40, 7, 50, nullptr}, CountCase{41, 7, 50, "NUMERO ECCESSIVO DI TELAI"},
                      CountCase{40, 8, 50, "NUMERO ECCESSIVO DI PIANI"},
                      CountCase{40, 7, 51, "NUMERO ECCESSIVO DI TIPI DI SEZIONE"},
                      CountCase{41, 8, 51, "NUMERO ECCESSIVO DI TELAI"},
                      CountCase{1, 8, 51, "NUMERO ECCESSIVO DI PIANI"},
                      CountCase{-1, 1, 2, "NUMERO NEGATIVO DI TELAI"}));

TEST(DulikSections, BadTypesAreAllReportedWithBuildingWideIndicesThenTheRunStops) {
    // Two x frames of 3 columns, two storeys, two section types: spans 1, 2 (frame 1)
    // and 4, 5 (frame 2); entries 1-3 and 4-6.
    BuildingData b;
    b.nx = 2;
    b.heights_top_down = {3.0f, 3.5f};
    b.frames = {FrameData{{1, 2, 3}, 0, {5, 5}}, FrameData{{4, 5, 6}, 6, {5, 5}}};
    b.beam_types = {1, 1, 1, 0,   // floor 2: span 5 has type 0
                    1, 1, 1, 1};  // floor 1
    b.column_types = {2, 2, 2, 2, 2, 2,   // storey 2
                      3, 2, 2, 2, 2, 2};  // storey 1: entry 1 has type 3
    ProgramRun r = run_on_data("dulik", b.text(), {.args = {"/c"}});
    EXPECT_EQ(r.status, 1);
    const std::string& con = r.console;
    std::size_t beam = con.find("TIPO DI SEZIONE INACCETTABILE PER LA  TRAVE 5  2 ");
    std::size_t column = con.find("TIPO DI SEZIONE INACCETTABILE PER IL RITTO 1  1 ");
    std::size_t stop = con.find("STOP in DULIK");
    ASSERT_NE(beam, std::string::npos) << con;
    ASSERT_NE(column, std::string::npos) << con;
    EXPECT_LT(beam, column);
    EXPECT_LT(column, stop);
    // Every type was read and echoed, and the echo ends with the hyphen line; no data
    // report follows.
    ASSERT_FALSE(r.report_lines.empty());
    EXPECT_EQ(r.report_lines.back(), std::string(60, '-'));
    EXPECT_EQ(find_line(r.report_lines, "    ALTEZZA DEI PIANI"), -1);
}

TEST(DulikEcho, TitleCountsAndFrameLabelsOfOneAndTwoDigits) {
    BuildingData b;
    b.nx = 12;
    b.ny = 1;
    for (int t = 0; t < 13; ++t) b.frames.push_back(FrameData{{t + 1}, float(t), {}});
    b.title = "PROVA, ECO";
    ProgramRun r = run_on_data("dulik", b.text(), {.args = {"/C"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const auto& rep = r.report_lines;
    EXPECT_EQ(rep[0], "intestazione: \"PROVA, ECO\"");
    EXPECT_EQ(rep[1], "numero di telai paralleli all'asse x:  12 ");
    EXPECT_EQ(rep[2], "numero di telai paralleli all'asse y:  1 ");
    EXPECT_EQ(rep[3], "numero di piani:  1 ");
    EXPECT_EQ(rep[4], "numero di tipi di sezione:  2 ");
    EXPECT_EQ(rep[5], "numerazione dei pilastri:");
    EXPECT_EQ(rep[6], "telaio  1 x:");
    EXPECT_EQ(rep[7], " 1 ");
    EXPECT_EQ(rep[8], "numero totale di pilastri del telaio:  1 ");
    EXPECT_GE(find_line(rep, "telaio 12 x:"), 0);
    EXPECT_GE(find_line(rep, "telaio  1 y:"), 0);
    EXPECT_GE(find_line(rep, "telaio 12 x:  11 "), 0);   // its distance
    EXPECT_GE(find_line(rep, "modulo di elasticita`:  300000 "), 0);
    EXPECT_GE(find_line(rep, " .3  .6        .4  .4       "), 0);  // B; H, in zones
}

TEST(DulikEcho, LoadCaseBetweenHyphenLines) {
    BuildingData b = portal();
    std::string loads = "1, 0, 1\r\n4\r\n2.5, 0, 10, 0, 0\r\n";
    ProgramRun r = run_on_data("dulik", b.text() + loads, {.args = {"/C"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string hyphens(60, '-');
    long first = find_line(r.report_lines, "    Modulo di elasticita` =  300000  kg/cm2");
    ASSERT_GE(first, 0);
    const std::vector<std::string> expected = {
        hyphens,
        "carichi verticali sulle travi dell'impalcato  1 :",
        "telaio  1 x:",
        " 4 ",
        "forze orizzontali sull'impalcato  1 :",
        "x = 2.5      y = 0      Fx = 10      Fy = 0      M = 0 ",
        hyphens,
        "",
    };
    const auto after_modulus = r.report_lines.begin() + first + 1;
    std::vector<std::string> echoed(after_modulus, after_modulus + 8);
    EXPECT_EQ(echoed, expected);
}

TEST(DulikData, FrameWithoutColumnsKeepsItsDistanceAndDisplacements) {
    BuildingData b;
    b.nx = 2;
    b.frames = {FrameData{{}, 4, {}}, FrameData{{1, 2}, 0, {5}}};
    ProgramRun r = run_on_data("dulik", b.text() + dulik_test::floor_force_case({{2.5f, 0, 1, 0, 0}}));
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_GE(find_line(r.report_lines, "      1 X              4.00"), 0);
    // Its floor moves with the rigid floor: the force acts at the stiffness centre, so
    // the floor translates and both frames show the same displacement.
    long at = find_line(r.report_lines, "    SPOSTAMENTO DEGLI IMPALCATI");
    ASSERT_GE(at, 0);
    const std::string empty_frame = r.report_lines[static_cast<std::size_t>(at + 5)];
    const std::string portal_frame = r.report_lines[static_cast<std::size_t>(at + 7)];
    EXPECT_EQ(empty_frame.substr(0, 19), "      1 X         1");
    EXPECT_EQ(portal_frame.substr(0, 19), "      2 X         1");
    EXPECT_EQ(empty_frame.substr(19), portal_frame.substr(19));
    EXPECT_NE(empty_frame.substr(19), "             0.000");
}

TEST(DulikData, ZeroHeightOrSpanIsReportedAfterTheDataReport) {
    BuildingData b = portal();
    b.heights_top_down = {0.0f};
    b.frames[0].spans = {0.0f};
    ProgramRun r = run_on_data("dulik", b.text());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.console, "ALTEZZA NULLA PER IL PIANO 1 ")) << r.console;
    EXPECT_TRUE(contains(r.console, "LUCE NULLA PER LA CAMPATA 1 ")) << r.console;
    EXPECT_FALSE(contains(r.console, "Division by zero"));
    EXPECT_GE(find_line(r.report_lines, "    Modulo di elasticita` =  300000  kg/cm2"), 0);
}

// A floor force of 1E7 t leaves the storey equation out of balance by more than the
// tolerance of 0.0005 t, while the float spacing of its terms is far larger: the
// sweeps soon change no value and would repeat up to the cap. The run stops there
// after a solved first case, with the report written up to the stop.
TEST(DulikData, RelaxationThatCanNoLongerChangeAnyValueStopsEarly) {
    const std::string solved = dulik_test::floor_force_case({{2.5f, 0, 10, 0, 0}});
    const std::string stalled = dulik_test::floor_force_case({{2.5f, 0, 1.0e7f, 0, 0}});
    ProgramRun r = run_on_data("dulik", portal().text() + solved + stalled);
    EXPECT_EQ(r.status, 1);
    const long first = find_line(r.console_lines, "NESSUNA CONVERGENZA DOPO 13 CICLI DI ITERAZIONE (CASO DI CARICO 2):");
    ASSERT_GE(first, 0) << r.console;
    EXPECT_EQ(r.console_lines[static_cast<std::size_t>(first + 1)],
              "I VALORI NON CAMBIANO PIU' MA LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA");
    EXPECT_EQ(r.console_lines[static_cast<std::size_t>(first + 2)], "STOP in DULIK (caso di carico 2)");
    // The first case solved and reported; the second printed its loads, no results.
    EXPECT_EQ(occurrences(r.report, "    RISULTATI"), 1u);
    EXPECT_EQ(occurrences(r.report, "    CARICHI"), 2u);
}

TEST(DulikData, MissingStoreyStiffnessNamesStoreyLoadCaseAndDirection) {
    // One frame in each direction: no torsional stiffness; an eccentric force needs it.
    BuildingData b = portal();
    b.ny = 1;
    b.frames.push_back(FrameData{{1, 3}, 0, {6}});
    const std::string centred = dulik_test::floor_force_case({{0, 0, 5, 0, 0}});
    const std::string eccentric = dulik_test::floor_force_case({{0, 3, 5, 0, 0}});
    ProgramRun r = run_on_data("dulik", b.text() + centred + eccentric);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.console, "RIGIDEZZA TORSIONALE NULLA NEL PIANO 1 (CASO DI CARICO 2)"))
        << r.console;
    // The first case was solved and reported, the second printed its loads.
    EXPECT_GE(find_line(r.report_lines, "    RISULTATI"), 0);
    EXPECT_GE(find_line(r.report_lines,
                        "      1        0.00        3.00        5.00        0.00        0.00"),
              0);

    // No y frame at all: a force along y has nothing to resist it.
    BuildingData only_x = portal();
    ProgramRun y = run_on_data("dulik", only_x.text() + dulik_test::floor_force_case({{0, 0, 0, 5, 0}}));
    EXPECT_EQ(y.status, 1);
    EXPECT_TRUE(contains(y.console,
                    "RIGIDEZZA ALLA TRASLAZIONE IN DIREZIONE Y NULLA NEL PIANO 1 (CASO DI CARICO 1)"))
        << y.console;
}

// Blanks and empty lines after the last load case end the run as the end of the
// file does; an empty line followed by more data is still a value, the first flag
// of one more load case.
TEST(DulikLoadCases, BlanksAndEmptyLinesAfterTheLastOneEndTheRun) {
    const std::string building = read_file(source_path("examples/dulik/simmetrico_due_piani.dat"));
    const ProgramRun plain = run_on_data("dulik", building);
    ASSERT_EQ(plain.status, 0) << plain.console;
    struct Case { std::string tail; std::size_t load_cases; };
    const Case cases[] = {
        {"\r\n", 2}, {"\r\n  \r\n\r\n", 2}, {"   ", 2}, {"\n\n", 2}, {"\r\n\x1a" "9 9\r\n", 2},
        {"\r\n0, 0\r\n", 3},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run_on_data("dulik", building + c.tail);
        EXPECT_EQ(r.status, 0) << c.tail << r.console;
        EXPECT_TRUE(contains(r.console, "FINE ELABORAZIONE")) << c.tail;
        EXPECT_EQ(occurrences(r.report, "    RISULTATI\r\n"), c.load_cases) << c.tail;
        if (c.load_cases == 2) {
            EXPECT_EQ(r.report, plain.report) << c.tail;
        }
    }
}

// "/I" and "/SI" both select SI units; with "/C" in any order and letter case each
// mix selects exactly the switches it holds.
TEST(DulikSwitches, EveryMixSelectsExactlyWhatItNames) {
    const std::string building = read_file(source_path("examples/dulik/simmetrico_due_piani.dat"));
    for (const auto& mix : telai::testing::switch_mixes({{"SI", {"/I", "/SI"}}, {"C", {"/C"}}})) {
        std::string line;
        for (const std::string& arg : mix.args) line += arg + " ";
        const ProgramRun r = run_on_data("dulik", building, {.args = mix.args});
        ASSERT_EQ(r.status, 0) << line << r.console;
        const bool si = find_line(r.report_lines, "    Modulo di elasticita` =  300000  N/mm2 ") >= 0;
        const bool technical = find_line(r.report_lines, "    Modulo di elasticita` =  300000  kg/cm2") >= 0;
        const bool echo = find_line(r.report_lines, "intestazione: \"EDIFICIO SIMMETRICO A DUE PIANI\"") >= 0;
        EXPECT_EQ(si, mix.selected.count("SI") == 1) << line;
        EXPECT_EQ(technical, !si) << line;
        EXPECT_EQ(echo, mix.selected.count("C") == 1) << line;
    }
}

// The trace names each value as the data layout does, frames as "1 x" and "2 y",
// spans and columns by their number in the building; a column list without its
// closing 0 runs on into the next list, which the trace shows.
TEST(DulikTrace, NamesEveryValueAndShowsAColumnListRunningOn) {
    const std::string building = read_file(source_path("examples/dulik/simmetrico_due_piani.dat"));
    const ProgramRun r = run_on_data("dulik", building, {.args = {"--trace", "t.txt"}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string trace = read_file(r.dir + "/t.txt");
    for (const char* line : {"riga 5, colonna 4: pilastro del telaio 1 y = 4\n",
                             "riga 7, colonna 6: altezza del piano 1 = 3.5\n",
                             "riga 8, colonna 7: distanza del telaio 1 y = 0\n",
                             "riga 11, colonna 1: luce della campata 7 = 6\n",
                             "riga 23, colonna 7: Fx sull'impalcato 2 = 10\n",
                             "riga 25, colonna 7: presenza delle forze sugli impalcati nel caso di carico 2 = 1\n"})
        EXPECT_TRUE(contains(trace, line)) << line << trace;

    std::string open_list = building;
    open_list.replace(open_list.find("1, 2, 3, 0"), 10, "1, 2, 3");
    const ProgramRun shifted = run_on_data("dulik", open_list, {.args = {"--trace", "t.txt"}});
    const std::string shifted_trace = read_file(shifted.dir + "/t.txt");
    for (const char* line : {"riga 4, colonna 1: pilastro del telaio 1 x = 4\n",
                             "riga 5, colonna 1: pilastro del telaio 2 x = 1\n"})
        EXPECT_TRUE(contains(shifted_trace, line)) << line << shifted_trace;
}

}  // namespace
