// The stop after a relaxation without a solution: the message names the movement,
// the storey and the load case; a converged relaxation goes on silently.
#include "checks.h"

#include <gtest/gtest.h>

#include "report/console.h"
#include "testing/lines.h"

namespace {

using Outcome = dulik::RelaxationOutcome;
using telai::testing::contains;

// One unsolved outcome, the load case passed with it and the text expected on the console. The
// message is kept without its final newline, which the test adds.
struct StopCase {
    Outcome outcome;
    long load_case;
    const char* message;
};

// Holds no state of its own: it just gives the table of cases below a suite to run in.
class DulikRelaxationStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(DulikRelaxationStop, MessageOnTheConsoleThenTheDataErrorStop) {
    const StopCase& c = GetParam();
    // Capture has to begin before the call, or the message would go to the real output.
    testing::internal::CaptureStdout();
    EXPECT_THROW(dulik::check_relaxation(c.outcome, c.load_case), telai::DataErrorStop);
    // The console is flushed before the captured text is fetched, so that text still held in its
    // buffer is not missed.
    telai::console().flush();
    const std::string out = testing::internal::GetCapturedStdout();
    // The added newline makes the message end its line, so a longer text that merely starts with
    // the expected one fails.
    EXPECT_TRUE(contains(out, std::string(c.message) + "\n")) << out;
}

// The fields not named in an outcome keep their defaults, so each case states just what its
// message needs. Periods 1 and 3 select the two wordings for repeating values, and the three
// movements the three kinds of stiffness; the four load case numbers show that the number is
// passed through and not fixed.
INSTANTIATE_TEST_SUITE_P(
    Table, DulikRelaxationStop,
    ::testing::Values(
        StopCase{{.result = Outcome::Result::no_convergence, .sweeps = 2}, 3,
                 "NESSUNA CONVERGENZA DOPO 2 CICLI DI ITERAZIONE (CASO DI CARICO 3)"},
        StopCase{{.result = Outcome::Result::values_repeat, .sweeps = 24, .period = 1}, 2,
                 "NESSUNA CONVERGENZA DOPO 24 CICLI DI ITERAZIONE (CASO DI CARICO 2):\n"
                 "I VALORI NON CAMBIANO PIU' MA LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA"},
        StopCase{{.result = Outcome::Result::values_repeat, .sweeps = 70, .period = 3}, 1,
                 "NESSUNA CONVERGENZA DOPO 70 CICLI DI ITERAZIONE (CASO DI CARICO 1):\n"
                 "I VALORI SI RIPETONO OGNI 3 CICLI E LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA"},
        StopCase{{.result = Outcome::Result::missing_stiffness, .movement = Outcome::Movement::translation_x,
                  .storey = 2},
                 1, "RIGIDEZZA ALLA TRASLAZIONE IN DIREZIONE X NULLA NEL PIANO 2 (CASO DI CARICO 1)"},
        StopCase{{.result = Outcome::Result::missing_stiffness, .movement = Outcome::Movement::translation_y,
                  .storey = 1},
                 4, "RIGIDEZZA ALLA TRASLAZIONE IN DIREZIONE Y NULLA NEL PIANO 1 (CASO DI CARICO 4)"},
        StopCase{{.result = Outcome::Result::missing_stiffness, .movement = Outcome::Movement::rotation,
                  .storey = 7},
                 2, "RIGIDEZZA TORSIONALE NULLA NEL PIANO 7 (CASO DI CARICO 2)"}));

TEST(DulikRelaxationStop, ConvergedRelaxationGoesOn) {
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(dulik::check_relaxation({.result = Outcome::Result::converged, .sweeps = 40}, 1));
    telai::console().flush();
    // Empty output matters as much as the absence of an exception: a converged run must leave no
    // trace on the console, whatever its number of sweeps.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
