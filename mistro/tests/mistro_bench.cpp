// Timing of MISTRO on a frame at the limits of its tables (120 columns, 10 storeys)
// with 5 load cases: the relaxation alone in process, per node update of a sweep,
// and the whole program run through a pipe against writing the same report bytes.
#include <chrono>
#include <memory>
#include <vector>

#include "extended_relaxation.h"
#include "input.h"
#include "testing/limit_bench.h"
#include "limit_frame.h"
#include "load_terms.h"
#include "program.h"
#include "relaxation.h"
#include "run/run.h"
#include "stiffness.h"

namespace {

// Built on the first call and then returned by reference, so both benchmarks and main share one
// text with five load cases.
const std::string& data_text() {
    static const std::string text = mistro::testing::limit_frame_data(5);
    return text;
}

// The relaxation as MISTRO has it and as it was in extended precision throughout
// (mistro::extended), in the same run.
using Relax = mistro::RelaxationOutcome (*)(const mistro::FrameData&, const mistro::MemberTerms&,
                                            const mistro::LoadTerms&, const mistro::Settings&, mistro::Solution&);

void BM_RelaxationAtTheLimits(benchmark::State& state, Relax relax) {
    const mistro::Settings settings = mistro::unit_settings(false);
    auto frame = std::make_unique<mistro::FrameData>();
    auto terms = std::make_unique<mistro::MemberTerms>();
    std::vector<std::unique_ptr<mistro::LoadTerms>> cases;
    telai::data().open_text(data_text());
    telai::open_output_unit("/dev/null");
    mistro::read_frame(*frame, settings);
    mistro::compute_member_terms(*frame, *terms);
    for (auto load = std::make_unique<mistro::LoadCase>(); mistro::read_load_case(*frame, settings, *load);) {
        cases.push_back(std::make_unique<mistro::LoadTerms>());
        mistro::compute_load_terms(*frame, *load, *cases.back());
    }
    telai::close_output_unit();
    auto solution = std::make_unique<mistro::Solution>();
    long node_updates = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& load_terms : cases) {
            const auto outcome = relax(*frame, *terms, *load_terms, settings, *solution);
            if (outcome.kind != mistro::RelaxationOutcome::converged) state.SkipWithError("no convergence");
            node_updates += solution->sweeps * frame->column_count * frame->storey_count;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["sweeps_per_case"] = static_cast<double>(node_updates) /
                                        static_cast<double>(frame->column_count * frame->storey_count) /
                                        static_cast<double>(state.iterations() * static_cast<long>(cases.size()));
    state.counters["ns_per_node_update"] = 1e9 * seconds / static_cast<double>(node_updates);
}
BENCHMARK_CAPTURE(BM_RelaxationAtTheLimits, double_path, mistro::relax_load_case)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RelaxationAtTheLimits, extended, mistro::extended::relax_load_case)->Unit(benchmark::kMillisecond);

void BM_WholeRunAtTheLimits(benchmark::State& state) {
    telai::testing::whole_run_against_writing(state, "mistro", {}, data_text());
}
// With manual time the benchmark reports the seconds set on the state, not the loop's own elapsed
// time.
BENCHMARK(BM_WholeRunAtTheLimits)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

// The argument is evaluated first, so the text already exists before any benchmark runs.
int main(int argc, char** argv) { return telai::testing::limit_benchmark_main(argc, argv, data_text()); }
