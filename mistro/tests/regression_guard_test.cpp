// A regression guard: the whole report of the three-bay example with the storey
// stiffness of the frames, as saved, must come out unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mistro_runs.h"
#include "testing/run_binary.h"

namespace {

using namespace mistro::testing;

TEST(MistroRegressionGuard, ThreeBayFrameReportWithStoreyStiffnessIsUnchanged) {
    ProgramRun r = run_example("telaio_tre_campate.dat", {"/R"});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::vector<std::string> saved = telai::testing::report_lines(
        telai::testing::read_file(telai::testing::source_path("mistro/tests/guard_telaio_tre_campate_R.txt")));
    EXPECT_EQ(r.report_lines, saved);
}

}  // namespace
