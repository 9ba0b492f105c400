// Wrong data: the limits of the tables, unacceptable section numbers, members of
// zero length and load cases the relaxation cannot solve. Each is named on the
// console and stops the run with the report written so far kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mistro_runs.h"

namespace {

using namespace mistro::testing;

TEST(MistroDataErrors, HundredTwentyColumnsAreAcceptedAndTheNextOneStops) {
    ProgramRun ok = run_mistro(regular_data(120, 1, "0 0 1\r\n10\r\n"));
    ASSERT_EQ(ok.status, 0) << ok.console;
    EXPECT_EQ(count_lines(ok.report_lines, "    RISULTATI"), 1);

    ProgramRun stop = run_mistro(regular_data(121, 1, "0 0 1\r\n10\r\n"));
    EXPECT_EQ(stop.status, 1);
    EXPECT_TRUE(contains(stop.console, "NUMERO ECCESSIVO DI PILASTRI")) << stop.console;
    EXPECT_TRUE(contains(stop.console, "STOP in MISTRO"));
    EXPECT_TRUE(stop.report_lines.empty());
}

TEST(MistroDataErrors, ElevenStoreysStopBeforeTheLabelsAndTenAreAccepted) {
    ProgramRun stop = run_mistro(regular_data(2, 11, ""), {"/C"});
    EXPECT_EQ(stop.status, 1);
    EXPECT_TRUE(contains(stop.console, "NUMERO ECCESSIVO DI PIANI")) << stop.console;
    EXPECT_EQ(stop.report_lines, (std::vector<std::string>{"intestazione: \"TELAIO REGOLARE\"",
                                                           "numero di piani:  11 ",
                                                           "numero di tipi di sezione:  2 "}));

    ProgramRun types = run_mistro(dat({"\"T\" 2 51", "1 2 0"}));
    EXPECT_EQ(types.status, 1);
    EXPECT_TRUE(contains(types.console, "NUMERO ECCESSIVO DI TIPI DI SEZIONE")) << types.console;

    // Ten storeys and no load case: the frame tables, then the normal end.
    ProgramRun ten = run_mistro(regular_data(2, 10, ""));
    EXPECT_EQ(ten.status, 0) << ten.console;
    EXPECT_TRUE(contains(ten.console, "Fine elaborazione"));
    EXPECT_TRUE(has_line(ten.report_lines, "     10         3.00"));
}

// A storey count below zero leaves no storey: the load case is relaxed over
// nothing, the watch for repeating values has no rows to watch, and the run ends
// as usual.
TEST(MistroDataErrors, AStoreyCountBelowZeroRunsToTheEnd) {
    for (const char* storeys : {"-1", "-3", "-500"}) {
        ProgramRun r = run_mistro(dat({std::string("\"PORTALE\" ") + storeys + " 2", "1 2 0", "6.00", "300000",
                                       "0.30 0.50", "0.30 0.60", "2", "1 1", "1 0 1", "2.50", "10"}));
        EXPECT_EQ(r.status, 0) << storeys << "\n" << r.console;
        EXPECT_TRUE(contains(r.console, "Fine elaborazione")) << storeys;
    }
}

TEST(MistroDataErrors, BadSectionNumbersAreAllReportedAndStopAfterTheLastColumn) {
    std::string data = dat({"\"T\" 2 2", "1 2 0", "3 3", "5", "300000", ".3 .5", ".4 .4", "0", "1", "2 2",
                            "2 3"});
    ProgramRun r = run_mistro(data, {"/C"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.console, "TIPO DI SEZIONE INACCETTABILE PER LA  TRAVE 1  2 \n")) << r.console;
    EXPECT_TRUE(contains(r.console, "TIPO DI SEZIONE INACCETTABILE PER IL RITTO 2  1 \n")) << r.console;
    EXPECT_TRUE(contains(r.console, "STOP in MISTRO"));
    const std::vector<std::string>& lines = r.report_lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "ritti dell'interpiano  1 :");
    EXPECT_EQ(lines[lines.size() - 2], " 2  3 ");
    EXPECT_EQ(lines.back(), dashes);
}

struct ComputeStop {
    const char* what;
    std::string data;
    const char* message;  // console line, numbers in free format
    bool load_tables_written;
};

class MistroComputeStops : public ::testing::TestWithParam<ComputeStop> {};

TEST_P(MistroComputeStops, NameTheMemberOrStoreyAndKeepTheReport) {
    const ComputeStop& c = GetParam();
    ProgramRun r = run_mistro(c.data);
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.console;
    EXPECT_TRUE(contains(r.console, std::string(c.message) + "\n")) << c.what << "\n" << r.console;
    EXPECT_TRUE(contains(r.console, "STOP in MISTRO"));
    EXPECT_TRUE(has_line(r.report_lines, "    SEZIONI DEI PILASTRI")) << c.what;
    EXPECT_EQ(has_line(r.report_lines, "    CARICHI"), c.load_tables_written) << c.what;
}

// Storey 1 with zero-inertia columns: the vertical case needs no drift there and
// solves; the horizontal case cannot.
const std::string soft_storey = dat({"\"T\" 2 3", "1 2 0", "3 3", "5", "300000", ".3 .5", ".4 .4", "0 0", "1",
                                     "1", "2 2", "3 3", "1 0 0", "2", "2", "0 0 1", "5 5"});

INSTANTIATE_TEST_SUITE_P(
    Cases, MistroComputeStops,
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
                    "SOLUZIONE NON CONVERGENTE DOPO 14 CICLI NELLA CONDIZIONE DI CARICO 1 \n"
                    "I VALORI NON CAMBIANO PIU' MA LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA", true}));

TEST(MistroDataErrors, ASoftStoreyStillSolvesTheCaseThatNeedsNoDrift) {
    ProgramRun r = run_mistro(soft_storey);
    EXPECT_EQ(count_lines(r.report_lines, "    RISULTATI"), 1);
    EXPECT_EQ(count_lines(r.report_lines, "    CARICHI"), 2);
}

// The stop of an unsolvable load case comes straight after its message: the
// console ends with the message, the stop note naming the case, the line of the
// last value read (the floor forces of case 2), the report file, and the key prompt.
TEST(MistroDataErrors, AnUnsolvableLoadCaseStopsRightAfterItsMessage) {
    ProgramRun r = run_mistro(soft_storey);
    ASSERT_GE(r.console_lines.size(), 5u);
    const std::size_t n = r.console_lines.size();
    EXPECT_EQ(r.console_lines[n - 5], "RIGIDEZZA LATERALE NULLA PER L'INTERPIANO 1 NELLA CONDIZIONE DI CARICO 2 ");
    EXPECT_EQ(r.console_lines[n - 4], "STOP in MISTRO (condizione di carico 2)");
    EXPECT_EQ(r.console_lines[n - 3], "ultimo valore letto: riga 17 del file dei dati");
    EXPECT_EQ(r.console_lines[n - 2], "Relazione scritta in RISULTATI.TXT");
    EXPECT_EQ(r.console_lines[n - 1], "Hit any key to return to system");
}

}  // namespace
