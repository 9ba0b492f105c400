#include "program.h"

#include <memory>

#include "building.h"
#include "input.h"
#include "loads.h"
#include "relaxation.h"
#include "reports.h"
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
}  // namespace

const telai::ProgramDescriptor descriptor = {
    "DULIK",
    "1.2 (rev. 02.91)",
    banner_lines(),
    telai::UnitRule::as_typed,
    true,
    24,
    "FINE ELABORAZIONE",
    "  /I              dati e risultati nel sistema internazionale (kN, m, N/mm2)\n"
    "  /C              stampa dei dati man mano che vengono letti\n",
};

// The run: banner, switches, questions, the building and its data report, the
// stiffness terms, then every load case up to the end of the data.
void run() {
    telai::show_banner();                                        // 1. banner
    set_unit_system(telai::has_switch("/I"));                    // 2. switches
    settings().echo_input = telai::has_switch("/C");
    telai::RunFiles files = telai::ask_run_files();              // 3. questions, channels
    telai::open_data_file(files.data_file_name);
    telai::open_output_unit(files.output_unit_name);

    // The tables are large: kept on the heap, one set for the whole run.
    auto b = std::make_unique<Building>();
    auto lc = std::make_unique<LoadCase>();
    auto s = std::make_unique<Solution>();

    read_building_data(*b);                                      // 4. building data
    print_data_report(*b);                                       // 5. data report
    check_member_lengths(*b);
    compute_stiffness(*b);                                       // 6. stiffness terms

    while (!telai::at_end_of_data()) {                           // 7. load cases
        lc->number += 1;
        telai::set_location("caso di carico " + std::to_string(lc->number));
        read_load_case(*b, *lc);
        print_load_report(*b, *lc);
        compute_load_terms(*b, *lc);
        solve_relaxation(*b, *lc, *s);
        compute_member_actions(*b, *lc, *s);
        print_results_report(*b, *s);
    }
    telai::finish_run();                                         // 8. end
}

}  // namespace dulik
