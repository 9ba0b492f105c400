#include "program.h"

#include <memory>
#include <vector>

#include "checks.h"
#include "combinations/combination_steps.h"
#include "combinations_report.h"
#include "combine.h"
#include "data_report.h"
#include "export.h"
#include "input.h"
#include "load_report.h"
#include "load_terms.h"
#include "member_actions.h"
#include "model.h"
#include "plot.h"
#include "printed_figures.h"
#include "relaxation.h"
#include "results_report.h"
#include "sheets/run_sheets.h"
#include "stiffness.h"

namespace dulik {

namespace {
std::vector<std::string> banner_lines() {
    return telai::banner_with_reference(
        {
            "                  DULIK - vers. 1.2                  rev. 02.91",
            "",
            "",
            "        Le ipotesi  di calcolo  e le  modalita`  operative  del programma",
            "        DULIK  sono riportate nella terza parte,  capitolo 7,  del libro:",
        },
        {
            "",
            "        La presente versione,  in aggiunta  a quanto indicato  nel libro,",
            "        consente  di mandare in esecuzione  il programma  con le seguenti",
            "        opzioni:",
            "           /I     se dati e risultati  sono nel sistema internazionale",
            "                    (unita` base kN e m, per il modulo elastico N/mm\xFD)",
            "           /C     per far stampare  i dati man mano  che vengono letti",
            "                    (utile per individuare  eventuali errori di input)",
            "",
            "",
        });
}

// The switches of the command tail: "/I" the international units ("/SI" too, as in
// the other programs), "/C" the echo.
Settings settings_from_switches() {
    Settings settings;
    settings.si_units = telai::has_switch("/I") || telai::has_switch("/SI");
    settings.echo_data = telai::has_switch("/C");
    if (settings.si_units) {
        settings.tolerance = 0.005f;
        settings.modulus_to_force_per_m2 = 1000;
        settings.units = si_labels;
    }
    return settings;
}

// The building section read and checked; what was read goes to the export, also
// when the reading stops.
void read_and_export_building(const Settings& settings, Building& b) {
    try {
        read_building_data(settings, b);
    } catch (...) {
        export_building(b);
        throw;
    }
    export_building(b);
}

// The combinations, once every load case is known: their cases checked, then each
// combined, exported and reported, and last their envelope.
void report_combinations(const Building& b, const Settings& settings, const telai::LoadCombinations& combinations,
                         const std::vector<std::unique_ptr<CaseResults>>& kept) {
    using Envelope = std::unique_ptr<ActionEnvelope>;
    telai::report_combinations(
        combinations, static_cast<long>(kept.size()), [] { return std::make_unique<ActionEnvelope>(); },
        [&](const telai::Combination& combination) { return combined_results(b, combination, kept); },
        [&](const std::unique_ptr<CaseResults>& combined, std::size_t n, Envelope& envelope) {
            take_into_envelope(b, combined->results, n, *envelope);
        },
        [&](const telai::Combination& combination, const std::unique_ptr<CaseResults>& combined) {
            export_combination(b, settings, combination, *combined);
            print_combination(b, settings, combination, combined->results);
        },
        [&](const Envelope& envelope) {
            export_envelope(b, settings, combinations, *envelope);
            print_envelope(b, settings, combinations, *envelope);
        });
}

}  // namespace

const telai::ProgramDescriptor descriptor = {
    .name = "DULIK",
    .version = "1.2 (rev. 02.91)",
    .banner = banner_lines(),
    .unit_rule = telai::UnitRule::as_typed,
    .grave_accent = true,
    .end_row = 24,
    .end_message = "FINE ELABORAZIONE",
    .switches_help =
        "  /I oppure /SI   dati e risultati nel sistema internazionale (kN, m, N/mm2)\n"
        "  /C              stampa dei dati man mano che vengono letti\n",
    .combines = true,
};

void run() { run_with_sweep_cap(max_sweeps); }

void run_with_sweep_cap(long sweep_cap) {
    // 1. Banner and switches.
    telai::show_banner();
    Settings settings = settings_from_switches();
    settings.sweep_cap = sweep_cap;
    export_settings(settings);

    // 2. The two questions; both channels open for the whole run; the load
    //    combinations read, when a file of them is given.
    const telai::RunFiles files = telai::ask_run_files();
    telai::open_data_file(files.data_file_name);
    const telai::LoadCombinations combinations = telai::combinations_asked()
                                                     ? telai::read_combinations_file(telai::combinations_path())
                                                     : telai::LoadCombinations{};
    telai::open_output_unit(files.output_unit_name);

    // 3. The building, read and checked as it is read (what was read goes to the
    //    export, also before a stop); the tables are large, kept on the heap, one
    //    set for the whole run.
    auto building = std::make_unique<Building>();
    auto load_case = std::make_unique<LoadCase>();
    auto solution = std::make_unique<Solution>();
    auto results = std::make_unique<LoadCaseResults>();
    read_and_export_building(settings, *building);

    // 4. The data report, then the heights and spans checked.
    print_data_report(*building, settings);
    check_member_lengths(*building);

    // 5. The stiffness of members and nodes, the centres (to the export) and the
    //    torsional stiffness; the plan of the frames and the centres after the data.
    compute_stiffness(*building);
    export_stiffness_centres(*building);
    telai::set_sheet_data_title(building->title);
    telai::place_sheets([&] { return plan_pages(*building); });

    // 6. Every load case up to the end of the data (blanks and empty lines after the
    //    last one end it too): loads, relaxation, member actions and the figures
    //    derived from them (to the export), results and their drawing sheets,
    //    kept for the combinations.
    std::vector<std::unique_ptr<CaseResults>> kept;
    while (!telai::data().only_blanks_left()) {
        load_case->number += 1;
        telai::set_location("caso di carico " + std::to_string(load_case->number));
        read_load_case(*building, settings, *load_case);
        export_load_case_data(*building, *load_case);
        print_load_report(*building, settings, *load_case);
        compute_load_terms(*building, *load_case);
        check_relaxation(solve_relaxation(*building, *load_case, settings, *solution), load_case->number);
        results->load_case = load_case->number;
        compute_member_actions(*building, *load_case, *solution, results->actions);
        derive_printed_figures(*building, *solution, *results);
        export_load_case_results(*building, settings, *solution, *results);
        print_results_report(*building, settings, *results);
        telai::place_sheets([&] { return load_case_pages(*building, settings, *load_case, *solution, *results); });
        if (combinations.asked()) kept.push_back(kept_for_combinations(*building, *solution, *results));
    }

    // 7. The load combinations and their envelope.
    report_combinations(*building, settings, combinations, kept);

    // 8. The end message.
    telai::finish_run();
}

}  // namespace dulik
