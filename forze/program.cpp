#include "console.h"
#include "model.h"

namespace duraz {

namespace {
std::vector<std::string> banner_lines() {
    return telai::banner_with_reference(
        {
            "                  DURAZ - vers. 1.1                 rev. 11.93",
            "",
            "",
            "        Le ipotesi  di calcolo  e le  modalit\x85  operative  del  programma",
            "        DURAZ  sono riportate nella terza parte,  capitolo 3,  del libro:",
        },
        {
            "",
            "        La presente versione legge i dati da un file anzich\x82 da linee del",
            "        programma;  inoltre,  in aggiunta  a quanto  indicato  nel libro,",
            "        consente di mandare in esecuzione il programma con l'opzione:",
            "           /SI    se dati  e risultati  sono  nel sistema  internazionale",
            "                    (unit\x85 base kN e m)",
            "",
            "",
        });
}
}  // namespace

const telai::ProgramDescriptor descriptor = {
    "DURAZ",
    "1.1 (rev. 11.93)",
    banner_lines(),
    telai::UnitRule::capitals,
    false,
    23,
    "Elaborazione terminata",
    "  /SI             dati e risultati nel sistema internazionale (kN, m)\n",
};

// The run: banner, questions, switch, data read and closed, computation, then the
// output unit opened and the report written.
void run() {
    telai::show_banner();                                    // 1. banner
    telai::RunFiles files = telai::ask_run_files();          // 2. the two questions
    bool si_units = telai::has_switch("/SI");                // 3. "/SI" after the questions

    StoreyData d;                                            // 4. the whole data set
    telai::open_data_file(files.data_file_name);
    read_storey_data(d);
    telai::close_data_file();

    compute_storey_forces(d);                                // 5. forces

    if (files.output_unit_name == "CON") telai::console_clear();   // 6. output unit
    telai::open_output_unit(files.output_unit_name);
    print_storey_forces(telai::report(), d, si_units);       // 7. report and end
    telai::finish_run();
}

}  // namespace duraz
