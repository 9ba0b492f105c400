// Timing of KORVEL on a frame at the limits of its tables (300 nodes, 500 members,
// 600 equations) with 100 load conditions: the analysis in process (reading,
// numbering, assembly and factorisation, then every load condition solved and
// reported), and the whole program run through a pipe as a user would start it,
// without and with the results exported.
#include <benchmark/benchmark.h>

#include <vector>

#include "assembly.h"
#include "condition_results.h"
#include "data_report.h"
#include "end_actions.h"
#include "input.h"
#include "limit_frame.h"
#include "loads.h"
#include "numbering.h"
#include "program.h"
#include "results_report.h"
#include "run.h"
#include "run_binary.h"
#include "solver.h"
#include "storey.h"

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
        const korvel::Frame frame = korvel::read_frame(settings);
        korvel::print_data_report(frame, settings);
        korvel::Equations eqs = korvel::number_equations(frame);
        eqs.sb = korvel::semiband(frame, eqs);
        eqs.bw = 2 * eqs.sb + 1;
        korvel::Stiffness k = korvel::allocate_stiffness(eqs);
        const bool assembled =
            korvel::assemble_stiffness(frame, eqs, settings.shear_deformation, k).member_without_area == 0;
        bool solved = assembled && korvel::factorise(k).zero_pivot == 0;
        korvel::Loads loads;
        korvel::Table<float> f(eqs.ni);
        korvel::MemberActions actions;
        std::vector<korvel::StoreyRow> storeys;
        for (long condition = 1; solved && !telai::at_end_of_data(); ++condition) {
            korvel::read_load_condition(frame, settings, condition, loads, storeys);
            korvel::print_loads(frame, settings, loads);
            korvel::load_terms(frame, eqs, loads, f);
            solved = korvel::solve(k, f).zero_pivot == 0;
            korvel::member_end_actions(frame, eqs, settings.shear_deformation, f, loads, actions);
            korvel::ConditionResults results =
                korvel::condition_results(condition, frame, settings, eqs, f, loads, actions);
            korvel::storey_stiffness(eqs, f, storeys, loads.ncn, results);
            korvel::print_results(settings, results);
            korvel::print_storey_stiffness(results);
        }
        telai::close_output_unit();
        if (!solved) state.SkipWithError("the frame at the limits did not solve");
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

// The same run with the JSON document and the CSV tables: the difference from the
// run above is what the export costs.
void BM_WholeRunAtTheLimitsWithJsonAndCsv(benchmark::State& state) {
    const std::string dir = telai::testing::temp_dir("korvel-bench");
    telai::testing::write_file(dir + "/limiti.dat", data_text());
    for (auto _ : state) {
        auto r = telai::testing::run_binary("korvel", {"/R", "--json", "risultati.json", "--csv", "tabelle"},
                                            "limiti.dat\nrisultati.txt\n", dir);
        if (r.status != 0) state.SkipWithError("korvel failed");
    }
}
BENCHMARK(BM_WholeRunAtTheLimitsWithJsonAndCsv)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
