// Timing of ZENTO at the limits of its tables: 500 plans of 200 vertices, the whole
// program run through a pipe, against writing the same report bytes.
#include "testing/limit_bench.h"
#include "limit_plans.h"

namespace {

const std::string& data_text() {
    static const std::string text = zento::testing::limit_plans_data(500);
    return text;
}

void BM_WholeRunAtTheLimits(benchmark::State& state) {
    telai::testing::whole_run_against_writing(state, "zento", {}, data_text());
}
BENCHMARK(BM_WholeRunAtTheLimits)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return telai::testing::limit_benchmark_main(argc, argv, data_text()); }
