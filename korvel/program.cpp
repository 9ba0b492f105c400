#include "program.h"

#include <string>
#include <vector>

#include "assembly.h"
#include "checks.h"
#include "combinations/combination_steps.h"
#include "combinations_report.h"
#include "combine.h"
#include "condition_results.h"
#include "data_report.h"
#include "screen_drawing.h"
#include "end_actions.h"
#include "core/errors.h"
#include "export.h"
#include "input.h"
#include "loads.h"
#include "numbering.h"
#include "plot.h"
#include "results_report.h"
#include "sheets/run_sheets.h"
#include "solver.h"
#include "storey.h"

namespace korvel {

namespace {

std::vector<std::string> banner_lines() {
    return telai::banner_with_reference(
        {
            "                  KORVEL - vers. 1.4                 rev. 02.94",
            "",
            "",
            "        Le ipotesi  di calcolo  e le  modalit\x85  operative  del  programma",
            "        KORVEL sono riportate nella terza parte,  capitolo 5,  del libro:",
        },
        {
            "",
            "        In aggiunta a quanto indicato nel libro, la versione 1.4 consente",
            "        di mandare in esecuzione  il programma  con le seguenti opzioni:",
            "           /SI    se dati e risultati sono nel sistema internazionale",
            "           /C     per far stampare i dati  man mano che vengono letti",
            "           /D     per tener conto della deformabilit\x85 tagliante XT/GA",
            "           /R     per calcolare la rigidezza del telaio",
            "        Per altre informazioni sulla versione 1.4, leggere il file  HELP.",
            "",
            "",
        });
}

// A zero pivot met by the elimination or the solution: the frame is a mechanism
// in the direction of that equation, which the stop names.
void stop_at_zero_pivot(const Frame& frame, const Equations& eqs, const PivotOutcome& outcome) {
    if (outcome.zero_pivot != 0)
        telai::fatal_error("Division by zero", equation_place(frame, eqs, outcome.zero_pivot));
}

// The results of a condition in the report, the storey table under /R; a result
// that could not be had stops the run at its row, once the rows before it are
// printed.
void report_condition(const Settings& settings, const ConditionResults& results) {
    print_results(settings, results);
    if (settings.storey_stiffness) print_storey_stiffness(results);
}

// The combinations, once every condition is known: their cases checked, then each
// combined, exported and reported, and last their envelope.
void report_combinations(const Frame& frame, const Settings& settings, const telai::LoadCombinations& combinations,
                         const std::vector<KeptCondition>& kept) {
    using Envelope = std::vector<MemberEnvelope>;
    telai::report_combinations(
        combinations, static_cast<long>(kept.size()), [] { return Envelope(); },
        [&](const telai::Combination& combination) { return combined_results(frame, settings, combination, kept); },
        [&](const ConditionResults& results, std::size_t n, Envelope& envelope) {
            take_into_envelope(results, n, envelope);
        },
        [&](const telai::Combination& combination, const ConditionResults& results) {
            export_combination(settings, combination, results);
            print_combination(settings, combination, results);
        },
        [&](const Envelope& envelope) {
            export_envelope(settings, combinations, envelope);
            print_envelope(settings, combinations, envelope);
        });
}

}  // namespace

const telai::ProgramDescriptor descriptor = {
    .name = "KORVEL",
    .version = "1.4 (rev. 02.94)",
    .banner = banner_lines(),
    .unit_rule = telai::UnitRule::capitals,
    .end_row = 24,
    .end_message = "FINE ELABORAZIONE",
    .switches_help = "  /SI             dati e risultati nel sistema internazionale (kN, m)\n"
                     "  /C              stampa dei dati man mano che vengono letti\n"
                     "  /D              aste con deformabilit\x85 a taglio\n"
                     "  /R              rigidezza del telaio ai vari piani\n",
    .draws = true,
    .help_file = "korvel/HELP",
    .combines = true,
};

Settings settings_from_switches() {
    Settings s;
    s.si_units = telai::has_switch("/SI");
    s.echo_data = telai::has_switch("/C");
    s.shear_deformation = telai::has_switch("/D");
    s.storey_stiffness = telai::has_switch("/R");
    if (s.si_units) {
        s.units = {
            .modulus = " N/mm2 ",
            .nodal_loads = "    nodo       Fx (kN)      Fy (kN)      M (kNm)",
            .member_loads = "    asta       px (kN/m)    py (kN/m)",
            .member_actions = "    asta      M1(kNm)    M2(kNm)     T1(kN)     T2(kN)     N1(kN)     N2(kN)",
            .support_actions = "    nodo        Fx(kN)       Fy(kN)       M(kNm)",
            .force = "kN",
            .moment = "kNm",
        };
        s.modulus_factor = 1000;
        s.load_template = "    #######.#";
        s.action_template = "########.##";
        s.support_threshold = 0.01f;
    } else {
        s.units = {
            .modulus = " kg/cm2",
            .nodal_loads = "    nodo        Fx (t)       Fy (t)       M (tm)",
            .member_loads = "    asta       px (t/m)     py (t/m)",
            .member_actions = "    asta      M1 (tm)    M2 (tm)     T1 (t)     T2 (t)     N1 (t)     N2 (t)",
            .support_actions = "    nodo        Fx (t)       Fy (t)       M (tm)",
            .force = "t",
            .moment = "tm",
        };
        s.modulus_factor = 10;
        s.load_template = "    ######.##";
        s.action_template = "#######.###";
        s.support_threshold = 0.001f;
    }
    return s;
}

std::vector<std::string> switches_in_force(const Settings& settings) {
    std::vector<std::string> switches;
    if (settings.echo_data) switches.push_back("/C");
    if (settings.shear_deformation) switches.push_back("/D");
    if (settings.storey_stiffness) switches.push_back("/R");
    if (settings.si_units) switches.push_back("/SI");
    return switches;
}

void run() {
    // 1. Banner and switches; the switches and the units go to the export.
    telai::show_banner();
    const Settings settings = settings_from_switches();
    export_settings(settings);

    // 2. The two questions; both channels open for the whole run; the load
    //    combinations read, when a file of them is given.
    const telai::RunFiles files = telai::ask_run_files();
    telai::open_data_file(files.data_file_name);
    const telai::LoadCombinations combinations = telai::combinations_asked()
                                                     ? telai::read_combinations_file(telai::combinations_path())
                                                     : telai::LoadCombinations{};
    telai::open_output_unit(files.output_unit_name);

    // 3. The frame, read and checked, echoed under /C.
    const Frame frame = read_frame(settings);

    // 4. The frame as read to the export, then the data report and the frame's
    //    drawing sheet after it.
    export_frame(frame, settings);
    print_data_report(frame, settings);
    telai::set_sheet_data_title(frame.title);
    telai::place_sheets([&] { return frame_pages(frame, settings); });

    // 5. The frame on the graphics screen, and its hard copy when the report goes
    //    to the printer.
    draw_frame(frame);

    // 6. The equations numbered and checked, their count and band on the console.
    telai::set_location("numerazione delle incognite");
    Equations eqs = number_equations(frame);
    check_equation_count(eqs);
    eqs.sb = semiband(frame, eqs);
    eqs.bw = 2 * eqs.sb + 1;
    export_equations(eqs);
    print_equation_counts(eqs);

    // 7. The stiffness matrix assembled and factorised once for all load conditions.
    telai::set_location("assemblaggio della matrice di rigidezza");
    Stiffness k = allocate_stiffness(eqs);
    check_section_areas(assemble_stiffness(frame, eqs, settings.shear_deformation, k));
    telai::set_location("eliminazione");
    stop_at_zero_pivot(frame, eqs, factorise(k));
    const Table<MemberData> members = member_terms(frame, eqs, settings.shear_deformation);

    // 8. Every load condition up to the end of the data (blanks and empty lines
    //    after the last one end it too): read, exported and reported with its
    //    sheet of loads, solved, its results gathered, exported and reported with
    //    the sheets of the deflected shape and of the diagrams, and kept for the
    //    combinations.
    Loads loads;
    Table<float> f(eqs.ni);
    MemberActions actions;
    std::vector<StoreyRow> storeys;
    std::vector<KeptCondition> kept;
    for (long condition = 1; !telai::data().only_blanks_left(); ++condition) {
        telai::check_break();
        telai::set_location("condizione di carico " + std::to_string(condition));
        read_load_condition(frame, settings, condition, loads, storeys);
        export_loads(frame, condition, loads);
        print_loads(frame, settings, loads);
        telai::place_sheets([&] { return load_pages(frame, settings, condition, loads); });
        load_terms(frame, eqs, loads, f);
        stop_at_zero_pivot(frame, eqs, solve(k, f));
        member_end_actions(frame, members, f, loads, actions);
        ConditionResults results = condition_results(condition, frame, settings, eqs, f, loads, actions);
        if (settings.storey_stiffness && !results.stop)
            storey_stiffness(eqs, f, storeys, loads.nodal_load_count, results);
        export_results(settings, results);
        report_condition(settings, results);
        telai::place_sheets([&] { return result_pages(frame, settings, loads, results); });
        if (combinations.asked()) kept.push_back(kept_for_combinations(frame, loads, results));
    }

    // 9. The load combinations and their envelope.
    report_combinations(frame, settings, combinations, kept);

    // 10. Both files closed, the end message on row 24.
    telai::finish_run();
}

}  // namespace korvel
