// The run of MISTRO: banner and switches, the two questions, the frame read and
// restated, the member terms, then every load case solved and reported.
#include <memory>

#include "console.h"
#include "run.h"
#include "mistro.h"
#include "mistro_program.h"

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
    "MISTRO",
    "1.4 (rev. 11.93)",
    banner_lines(),
    telai::UnitRule::capitals,
    false,
    23,
    "Fine elaborazione",
    "  /SI             dati e risultati nel sistema internazionale (kN, m, N/mm\xFD)\n"
    "  /C              stampa i dati man mano che vengono letti\n"
    "  /R              rigidezza di piano di ciascun telaio\n",
};

// The tables of the run: fixed in size, filled once or once per load case.
struct Run {
    Settings settings;
    FrameData frame;
    Frames frames;
    MemberTerms terms;
    LoadCase load;
    LoadTerms load_terms;
    Solution solution;
    MemberActions actions;
};

void run() {
    auto r = std::make_unique<Run>();

    // 1. Banner and switches (the banner lists "/I", only "/SI" selects SI units).
    telai::show_banner();
    r->settings = settings_from_switches(telai::has_switch("/SI"), telai::has_switch("/C"),
                                         telai::has_switch("/R"));

    // 2. The two questions; both channels stay open for the whole run.
    telai::RunFiles files = telai::ask_run_files();
    telai::open_data_file(files.data_file_name);
    telai::open_output_unit(files.output_unit_name);

    // 3. The frame, checked and restated.
    read_frame(r->frame, r->settings);
    print_frame_tables(r->frame, r->settings);

    // 4. The separate frames, for their storey stiffness.
    if (r->settings.frame_stiffness) find_frames(r->frame, r->frames);

    // 5. Member stiffness terms, once for all the load cases.
    compute_member_terms(r->frame, r->terms);

    // 6. Each load case: read, restate, solve, member actions, frame stiffness.
    while (read_load_case(r->frame, r->settings, r->load)) {
        print_load_tables(r->frame, r->settings, r->load);
        compute_load_terms(r->frame, r->load, r->load_terms);
        solve_load_case(r->frame, r->terms, r->load_terms, r->settings, r->load.number, r->solution);
        compute_member_actions(r->frame, r->terms, r->load, r->solution, r->actions);
        print_results(r->frame, r->settings, r->actions);
        if (r->settings.frame_stiffness) print_frame_stiffness(r->frame, r->settings, r->frames, r->actions);
    }

    // 7. End of the data.
    telai::finish_run();
}

}  // namespace mistro
