// Timing of KORVEL on a frame at the limits of its tables (300 nodes, 500 members,
// 600 equations) with 100 load conditions: the analysis in process, and the whole
// program run through a pipe as a user would start it.
#include <benchmark/benchmark.h>

#include "analysis.h"
#include "program.h"
#include "run.h"
#include "limit_frame.h"
#include "run_binary.h"

namespace {

const std::string& data_text() {
    static const std::string text = korvel::testing::limit_frame_data(100);
    return text;
}

void BM_AnalysisAtTheLimits(benchmark::State& state) {
    korvel::Settings settings = korvel::settings_from_switches();
    settings.storey_stiffness = true;
    for (auto _ : state) {
        telai::data().open_text(data_text());
        telai::open_output_unit("/dev/null");
        korvel::run_analysis(settings);
        telai::close_output_unit();
    }
}
BENCHMARK(BM_AnalysisAtTheLimits)->Unit(benchmark::kMillisecond);

void BM_WholeRunAtTheLimits(benchmark::State& state) {
    const std::string dir = telai::testing::temp_dir("korvel-bench");
    telai::testing::write_file(dir + "/limiti.dat", data_text());
    for (auto _ : state) {
        auto r = telai::testing::run_binary("korvel", {"/R"}, "limiti.dat\nrisultati.txt\n", dir);
        if (r.status != 0) state.SkipWithError("korvel failed");
    }
}
BENCHMARK(BM_WholeRunAtTheLimits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
