// Timing of KORVEL on a frame at the limits of its tables (300 nodes, 500 members,
// 600 equations) with 100 load conditions: the analysis in process (reading,
// numbering, assembly and factorisation, then every load condition solved and
// reported), the band solve of the conditions alone, the report of the results
// alone per printed number, and the whole program started as a user would start
// it, against writing the same report bytes, without and with the results
// exported, and with the report typeset as a PDF with every drawing sheet.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "assembly.h"
#include "condition_results.h"
#include "data_report.h"
#include "end_actions.h"
#include "extended_solver.h"
#include "input.h"
#include "testing/limit_bench.h"
#include "limit_frame.h"
#include "loads.h"
#include "numbering.h"
#include "program.h"
#include "results_report.h"
#include "run/run.h"
#include "solver.h"
#include "storey.h"

namespace {

const std::string& data_text() {
    static const std::string text = korvel::testing::limit_frame_data(100);
    return text;
}

// The frame read, numbered, assembled and factorised, and every load condition
// read and solved, kept for the benchmarks of one step.
struct Solved {
    korvel::Settings settings = korvel::settings_from_switches();
    korvel::Frame frame;
    korvel::Equations eqs;
    korvel::Stiffness k;
    korvel::Table<korvel::MemberData> members;
    std::vector<korvel::Table<float>> terms;     // load terms of each condition
    std::vector<korvel::Table<float>> f;         // its displacements
    std::vector<korvel::ConditionResults> results;   // its results, as the report prints them
};

const Solved& solved() {
    static const std::unique_ptr<Solved> s = [] {
        auto s = std::make_unique<Solved>();
        telai::data().open_text(data_text());
        telai::open_output_unit("/dev/null");
        s->frame = korvel::read_frame(s->settings);
        s->eqs = korvel::number_equations(s->frame);
        s->eqs.sb = korvel::semiband(s->frame, s->eqs);
        s->eqs.bw = 2 * s->eqs.sb + 1;
        s->k = korvel::allocate_stiffness(s->eqs);
        korvel::assemble_stiffness(s->frame, s->eqs, false, s->k);
        korvel::factorise(s->k);
        s->members = korvel::member_terms(s->frame, s->eqs, false);
        std::vector<korvel::StoreyRow> storeys;
        for (long condition = 1; !telai::at_end_of_data(); ++condition) {
            korvel::Loads loads;
            korvel::read_load_condition(s->frame, s->settings, condition, loads, storeys);
            korvel::Table<float> f(s->eqs.ni);
            korvel::load_terms(s->frame, s->eqs, loads, f);
            s->terms.push_back(f);
            korvel::solve(s->k, f);
            korvel::MemberActions actions;
            korvel::member_end_actions(s->frame, s->members, f, loads, actions);
            s->results.push_back(korvel::condition_results(condition, s->frame, s->settings, s->eqs, f, loads, actions));
        }
        telai::close_output_unit();
        return s;
    }();
    return *s;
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
        const korvel::Table<korvel::MemberData> members =
            korvel::member_terms(frame, eqs, settings.shear_deformation);
        korvel::Loads loads;
        korvel::Table<float> f(eqs.ni);
        korvel::MemberActions actions;
        std::vector<korvel::StoreyRow> storeys;
        for (long condition = 1; solved && !telai::at_end_of_data(); ++condition) {
            korvel::read_load_condition(frame, settings, condition, loads, storeys);
            korvel::print_loads(frame, settings, loads);
            korvel::load_terms(frame, eqs, loads, f);
            solved = korvel::solve(k, f).zero_pivot == 0;
            korvel::member_end_actions(frame, members, f, loads, actions);
            korvel::ConditionResults results =
                korvel::condition_results(condition, frame, settings, eqs, f, loads, actions);
            korvel::storey_stiffness(eqs, f, storeys, loads.nodal_load_count, results);
            korvel::print_results(settings, results);
            korvel::print_storey_stiffness(results);
        }
        telai::close_output_unit();
        if (!solved) state.SkipWithError("the frame at the limits did not solve");
    }
}
BENCHMARK(BM_AnalysisAtTheLimits)->Unit(benchmark::kMillisecond);

// The stiffness matrix at the limits factorised: the time per multiply-add of the
// elimination, counted from the shape of the pieces.
// Each kernel is timed as the solver has it and as it was in extended precision
// throughout (korvel::extended), in the same run.
using Factorise = korvel::PivotOutcome (*)(korvel::Stiffness&);
using Solve = korvel::PivotOutcome (*)(const korvel::Stiffness&, korvel::Table<float>&);

void BM_FactorisationAtTheLimits(benchmark::State& state, Factorise factorise) {
    const Solved& s = solved();
    korvel::Stiffness assembled = korvel::allocate_stiffness(s.eqs);
    korvel::assemble_stiffness(s.frame, s.eqs, false, assembled);
    const long nb = s.eqs.nb, n = s.eqs.n, sb = s.eqs.sb;
    long products = 0;
    for (long i = n; i >= 1; --i) {
        const long m = std::min(i - 1, sb);
        products += (m + nb) * (m + nb);
    }
    for (long i = nb; i >= 2; --i) products += (i - 1) * (i - 1);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        korvel::Stiffness k = assembled;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(factorise(k).zero_pivot);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["beam_equations"] = static_cast<double>(nb);
    state.counters["ns_per_multiply_add"] = 1e9 * seconds / static_cast<double>(products * state.iterations());
}
BENCHMARK_CAPTURE(BM_FactorisationAtTheLimits, double_path, korvel::factorise)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FactorisationAtTheLimits, extended, korvel::extended::factorise)->Unit(benchmark::kMillisecond);

// The 100 conditions through the factors, one after the other.
void BM_BandSolveOfTheConditions(benchmark::State& state, Solve solve) {
    const Solved& s = solved();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<korvel::Table<float>> f = s.terms;
        state.ResumeTiming();
        for (auto& t : f) benchmark::DoNotOptimize(solve(s.k, t).zero_pivot);
    }
    const long nb = s.eqs.nb, n = s.eqs.n, sb = s.eqs.sb;
    long products = 0;   // of one solve: reduction and substitution
    for (long i = 1; i <= n; ++i) products += 2 * (std::min(i - 1, sb) + nb);
    products += nb * (nb - 1);
    state.counters["ns_per_multiply_add"] = benchmark::Counter(
        static_cast<double>(products * static_cast<long>(s.terms.size())),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["equations"] = static_cast<double>(s.eqs.ni);
    state.counters["semiband"] = static_cast<double>(s.eqs.sb);
}
BENCHMARK_CAPTURE(BM_BandSolveOfTheConditions, double_path, korvel::solve)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandSolveOfTheConditions, extended, korvel::extended::solve)->Unit(benchmark::kMillisecond);

// The three tables of results of every condition (displacements, member end
// actions, actions on the supports) on an output unit: the time per number.
void BM_ResultsReportPerNumber(benchmark::State& state) {
    const Solved& s = solved();
    long numbers = 0;
    for (const korvel::ConditionResults& r : s.results)
        numbers += 4 * static_cast<long>(r.nodes.size() + r.supports.size()) + 7 * static_cast<long>(r.members.size());
    telai::open_output_unit("/dev/null");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const korvel::ConditionResults& r : s.results) korvel::print_results(s.settings, r);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    telai::close_output_unit();
    state.counters["numbers"] = static_cast<double>(numbers);
    state.counters["ns_per_number"] = 1e9 * seconds / static_cast<double>(numbers * state.iterations());
}
BENCHMARK(BM_ResultsReportPerNumber)->Unit(benchmark::kMillisecond);

void BM_WholeRunAtTheLimits(benchmark::State& state) {
    telai::testing::whole_run_against_writing(state, "korvel", {"/R"}, data_text());
}
BENCHMARK(BM_WholeRunAtTheLimits)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same run with the JSON document and the CSV tables: the difference from the
// run above is what the export costs.
void BM_WholeRunAtTheLimitsWithJsonAndCsv(benchmark::State& state) {
    telai::testing::whole_run_against_writing(state, "korvel", {"/R", "--json", "risultati.json", "--csv", "tabelle"},
                                              data_text());
}
BENCHMARK(BM_WholeRunAtTheLimitsWithJsonAndCsv)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same run with the report as a PDF: its pages, the sheet of the frame after
// the data, and five sheets for each of the 100 conditions in the flow.
void BM_WholeRunAtTheLimitsWithPdf(benchmark::State& state) {
    telai::testing::whole_run_against_writing(state, "korvel", {"/R", "--pdf", "relazione.pdf"}, data_text());
}
BENCHMARK(BM_WholeRunAtTheLimitsWithPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return telai::testing::limit_benchmark_main(argc, argv, data_text()); }
