// The run of MISTRO: banner and switches, the two questions, the frame read,
// checked and restated, the member terms, then every load case solved and reported.
#include "program.h"

#include <memory>
#include <string>
#include <vector>

#include "checks.h"
#include "combinations/combination_steps.h"
#include "combinations_report.h"
#include "combine.h"
#include "report/console.h"
#include "data_report.h"
#include "export.h"
#include "frames.h"
#include "input.h"
#include "load_terms.h"
#include "member_actions.h"
#include "plot.h"
#include "printed_figures.h"
#include "relaxation.h"
#include "results_report.h"
#include "sheets/run_sheets.h"
#include "stiffness.h"
#include "storey_stiffness_report.h"

namespace mistro {

namespace {

std::vector<std::string> banner_lines() {
    return telai::banner_with_reference(
        {
            "                  MISTRO - vers. 1.4                 rev. 11.93",
            "",
            "",
            "        Le ipotesi  di calcolo  e le  modalit\x85  operative  del  programma",
            "        MISTRO sono riportate nella terza parte,  capitolo 4,  del libro:",
        },
        {
            "",
            "        La presente versione,  in aggiunta  a quanto indicato  nel libro,",
            "        consente  di mandare in esecuzione  il programma  con le seguenti",
            "        opzioni:",
            "           /I     se dati e risultati  sono nel sistema internazionale",
            "                    (unit\x85 base kN e m, per il modulo elastico N/mm\xFD)",
            "           /C     per far stampare  i dati man mano  che vengono letti",
            "                    (utile per individuare  eventuali errori di input)",
            "           /R     per calcolare la rigidezza dei telai ad ogni piano",
            "",
        });
}

}  // namespace

const telai::ProgramDescriptor descriptor = {
    .name = "MISTRO",
    .version = "1.4 (rev. 11.93)",
    .banner = banner_lines(),
    .unit_rule = telai::UnitRule::capitals,
    .end_row = 23,
    .end_message = "Fine elaborazione",
    .switches_help = "  /SI oppure /I   dati e risultati nel sistema internazionale (kN, m, N/mm\xFD)\n"
                     "  /C              stampa i dati man mano che vengono letti\n"
                     "  /R              rigidezza di piano di ciascun telaio\n",
    .combines = true,
};

Settings unit_settings(bool si_units) {
    Settings s;
    s.si_units = si_units;
    if (si_units) {
        s.units = {.force = "kN", .moment = "kNm", .load = "kN/m", .stiffness = "kN/mm", .modulus = "N/mm2",
                   .force_decimals = 1, .stiffness_decimals = 2};
        s.modulus_factor = 1000;  // N/mm2 to kN/m2
        s.tolerance = 0.005f;
    } else {
        s.units = {.force = "t", .moment = "tm", .load = "t/m", .stiffness = "t/mm", .modulus = "kg/cm2",
                   .force_decimals = 2, .stiffness_decimals = 3};
        s.modulus_factor = 10;    // kg/cm2 to t/m2
        s.tolerance = 0.0005f;
    }
    return s;
}

namespace {

Settings settings_from_switches() {
    // The banner offers "/I" for SI units, the other programs "/SI": either selects them.
    Settings s = unit_settings(telai::has_switch("/SI") || telai::has_switch("/I"));
    s.echo_data = telai::has_switch("/C");
    s.storey_stiffness = telai::has_switch("/R");
    return s;
}

// The tables of the run: fixed in size, filled once or once per load case.
struct Run {
    FrameData frame;
    Frames frames;
    MemberTerms terms;
    LoadCase load;
    LoadTerms load_terms;
    Solution solution;
    LoadCaseResults results;
};

// The frame read and checked; what was read goes to the export, also when the
// reading stops.
void read_and_export_frame(FrameData& frame, const Settings& settings) {
    try {
        read_frame(frame, settings);
    } catch (...) {
        export_frame(frame);
        throw;
    }
    export_frame(frame);
}

// The relaxation of the load case; a case it cannot solve is named and stops the run.
void solve_load_case(Run& r, const Settings& settings) {
    const long n = r.load.number;
    telai::set_location("soluzione della condizione di carico " + std::to_string(n));
    const RelaxationOutcome outcome = relax_load_case(r.frame, r.terms, r.load_terms, settings, r.solution);
    switch (outcome.kind) {
    case RelaxationOutcome::converged: return;
    case RelaxationOutcome::zero_lateral_stiffness:
        telai::print(telai::console(), {"RIGIDEZZA LATERALE NULLA PER L'INTERPIANO", outcome.storey,
                                        "NELLA CONDIZIONE DI CARICO", n});
        break;
    case RelaxationOutcome::sweep_cap:
        telai::print(telai::console(),
                     {"SOLUZIONE NON CONVERGENTE DOPO", settings.sweep_cap, "CICLI NELLA CONDIZIONE DI CARICO", n});
        break;
    case RelaxationOutcome::values_repeat:
        telai::print(telai::console(), {"SOLUZIONE NON CONVERGENTE DOPO", r.solution.sweeps,
                                        "CICLI NELLA CONDIZIONE DI CARICO", n});
        if (outcome.period == 1)
            telai::print_line(telai::console(), "I VALORI NON CAMBIANO PIU' MA LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA");
        else
            telai::print(telai::console(), {"I VALORI SI RIPETONO OGNI", outcome.period,
                                            "CICLI E LO SQUILIBRIO RESTA OLTRE LA TOLLERANZA"});
        break;
    }
    telai::data_error_stop("condizione di carico " + std::to_string(n));
}

// The combinations, once every load case is known: their cases checked, then each
// combined, exported and reported, and last their envelope.
void report_combinations(const FrameData& frame, const Settings& settings,
                         const telai::LoadCombinations& combinations, const std::vector<LoadCaseResults>& kept) {
    using Envelope = std::unique_ptr<ActionEnvelope>;
    telai::report_combinations(
        combinations, static_cast<long>(kept.size()), [] { return std::make_unique<ActionEnvelope>(); },
        [&](const telai::Combination& combination) { return combined_results(frame, combination, kept); },
        [&](const LoadCaseResults& results, std::size_t n, Envelope& envelope) {
            take_into_envelope(frame, results, n, *envelope);
        },
        [&](const telai::Combination& combination, const LoadCaseResults& results) {
            export_combination(frame, settings, combination, results);
            print_combination(frame, settings, combination, results);
        },
        [&](const Envelope& envelope) {
            export_envelope(frame, settings, combinations, *envelope);
            print_envelope(frame, settings, combinations, *envelope);
        });
}

}  // namespace

void run() { run_with_sweep_cap(max_sweeps); }

void run_with_sweep_cap(long sweep_cap) {
    auto r = std::make_unique<Run>();

    // 1. Banner and switches.
    telai::show_banner();
    Settings settings = settings_from_switches();
    settings.sweep_cap = sweep_cap;
    export_settings(settings);

    // 2. The two questions; both channels open for the whole run; the load
    //    combinations read, when a file of them is given.
    telai::RunFiles files = telai::ask_run_files();
    telai::open_data_file(files.data_file_name);
    const telai::LoadCombinations combinations = telai::combinations_asked()
                                                     ? telai::read_combinations_file(telai::combinations_path())
                                                     : telai::LoadCombinations{};
    telai::open_output_unit(files.output_unit_name);

    // 3. The frame, read and checked as it is read (what was read goes to the
    //    export, also before a stop), then restated, its drawing sheet after it.
    read_and_export_frame(r->frame, settings);
    print_data_report(r->frame, settings);
    telai::set_sheet_data_title(r->frame.title);
    telai::place_sheets([&] { return frame_pages(r->frame, settings); });

    // 4. The separate frames, for their storey stiffness.
    if (settings.storey_stiffness) find_frames(r->frame, r->frames);

    // 5. No member of zero length, then the member stiffness terms, once for all
    //    the load cases.
    check_member_lengths(r->frame);
    compute_member_terms(r->frame, r->terms);

    // 6. Each load case: read, restate with its sheet of loads, load terms,
    //    relaxation, member actions and the figures derived from them (to the
    //    export), results, storey stiffness, then the sheets of its results; the
    //    results kept for the combinations.
    std::vector<LoadCaseResults> kept;
    while (read_load_case(r->frame, settings, r->load)) {
        export_load_case_data(r->frame, r->load);
        print_load_tables(r->frame, settings, r->load);
        telai::place_sheets([&] { return load_pages(r->frame, settings, r->load); });
        compute_load_terms(r->frame, r->load, r->load_terms);
        solve_load_case(*r, settings);
        r->results.load_case = r->load.number;
        compute_member_actions(r->frame, r->terms, r->load, r->solution, r->results.actions);
        derive_printed_figures(r->frame, settings, r->frames, r->results);
        export_load_case_results(r->frame, settings, r->results);
        print_results(r->frame, settings, r->results);
        if (settings.storey_stiffness) print_storey_stiffness(r->frame, settings, r->frames, r->results);
        telai::place_sheets([&] { return result_pages(r->frame, settings, r->load, r->solution, r->results); });
        if (combinations.asked()) kept.push_back(r->results);
    }

    // 7. The load combinations and their envelope.
    report_combinations(r->frame, settings, combinations, kept);

    // 8. End of the data.
    telai::finish_run();
}

}  // namespace mistro
