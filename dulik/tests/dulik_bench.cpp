// Timing of DULIK on a building at the limits of its tables (40 frames, 160
// columns, 7 storeys) with 5 load cases: the relaxation alone in process, per node
// update of a sweep, and the whole program run through a pipe against writing the
// same report bytes.
#include <chrono>
#include <memory>
#include <vector>

#include "extended_relaxation.h"
#include "input.h"
#include "testing/limit_bench.h"
#include "limit_building.h"
#include "load_terms.h"
#include "relaxation.h"
#include "run/run.h"
#include "stiffness.h"

namespace {

// Built on the first call and kept for the whole run, so both benchmarks and main work on the same
// text with its five load cases.
const std::string& data_text() {
    static const std::string text = dulik::testing::limit_building_data(5);
    return text;
}

// The relaxation as DULIK has it and as it was in extended precision throughout
// (dulik::extended), in the same run.
using Relax = dulik::RelaxationOutcome (*)(const dulik::Building&, const dulik::LoadCase&, const dulik::Settings&,
                                           dulik::Solution&);

void BM_RelaxationAtTheLimits(benchmark::State& state, Relax relax) {
    const dulik::Settings settings;
    auto b = std::make_unique<dulik::Building>();
    std::vector<std::unique_ptr<dulik::LoadCase>> cases;
    telai::data().open_text(data_text());
    telai::open_output_unit("/dev/null");
    dulik::read_building_data(settings, *b);
    dulik::compute_stiffness(*b);
    while (!telai::at_end_of_data()) {
        cases.push_back(std::make_unique<dulik::LoadCase>());
        cases.back()->number = static_cast<long>(cases.size());
        dulik::read_load_case(*b, settings, *cases.back());
        dulik::compute_load_terms(*b, *cases.back());
    }
    telai::close_output_unit();
    auto solution = std::make_unique<dulik::Solution>();
    const long nodes = b->column_entries * b->storeys;
    long node_updates = 0, sweeps = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& lc : cases) {
            const auto outcome = relax(*b, *lc, settings, *solution);
            if (outcome.result != dulik::RelaxationOutcome::Result::converged) state.SkipWithError("no convergence");
            sweeps += outcome.sweeps;
            node_updates += outcome.sweeps * nodes;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["sweeps_per_case"] =
        static_cast<double>(sweeps) / static_cast<double>(state.iterations() * static_cast<long>(cases.size()));
    state.counters["ns_per_node_update"] = 1e9 * seconds / static_cast<double>(node_updates);
}
BENCHMARK_CAPTURE(BM_RelaxationAtTheLimits, double_path, dulik::solve_relaxation)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RelaxationAtTheLimits, extended, dulik::extended::solve_relaxation)->Unit(benchmark::kMillisecond);

void BM_WholeRunAtTheLimits(benchmark::State& state) {
    telai::testing::whole_run_against_writing(state, "dulik", {}, data_text());
}
// Manual time makes the benchmark report the seconds set by the helper instead of the loop's own
// clock.
BENCHMARK(BM_WholeRunAtTheLimits)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return telai::testing::limit_benchmark_main(argc, argv, data_text()); }
