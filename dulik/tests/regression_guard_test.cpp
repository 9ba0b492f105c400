// Regression guard only: the whole report of the five-storey example with the echo,
// as written when the program was checked against the report and physics tests. It
// catches any change of a stored rounding or of the sweep order, not a fault of its
// own.
#include <gtest/gtest.h>

#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

TEST(DulikRegressionGuard, FiveStoreyExampleReportIsUnchanged) {
    const telai::testing::ProgramRun r = telai::testing::run_on_example(
        "dulik", "examples/dulik/cinque_piani_eccentrico.dat", {.args = {"/C"}, .unit = "guard.txt"});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string guard = "dulik/tests/regression_guard_cinque_piani_eco.txt";
    EXPECT_EQ(r.report, telai::testing::read_file(telai::testing::source_path(guard)));
}

}  // namespace
