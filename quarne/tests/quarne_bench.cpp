// Timing of QUARNE at the frame limits (20 frames along x and 20 along y) over
// 2,000 storeys, the whole program run through a pipe, against writing the same
// report bytes.
#include "testing/limit_bench.h"
#include "limit_building.h"

namespace {

const std::string& data_text() {
    static const std::string text = quarne::testing::limit_building_data(2000);
    return text;
}

void BM_WholeRunAtTheLimits(benchmark::State& state) {
    telai::testing::whole_run_against_writing(state, "quarne", {}, data_text());
}
BENCHMARK(BM_WholeRunAtTheLimits)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return telai::testing::limit_benchmark_main(argc, argv, data_text()); }
