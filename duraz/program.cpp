#include "program.h"

#include "report/console.h"
#include "export.h"
#include "forces.h"
#include "input.h"
#include "model.h"
#include "plot.h"
#include "report.h"
#include "sheets/run_sheets.h"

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

Settings settings_from_switches() {
    Settings settings;
    settings.si_units = telai::has_switch("/SI");
    settings.units = unit_labels(settings.si_units);
    return settings;
}
}  // namespace

const telai::ProgramDescriptor descriptor = {
    .name = "DURAZ",
    .version = "1.1 (rev. 11.93)",
    .banner = banner_lines(),
    .unit_rule = telai::UnitRule::capitals,
    .end_row = 23,
    .end_message = "Elaborazione terminata",
    .switches_help = "  /SI             dati e risultati nel sistema internazionale (kN, m)\n",
};

void run() {
    // 1. Banner.
    telai::show_banner();

    // 2. The two questions: the data file and the output unit.
    const telai::RunFiles files = telai::ask_run_files();

    // 3. The switch "/SI", tested once the questions are answered.
    const Settings settings = settings_from_switches();
    start_storey_export(settings);

    // 4. The storey data, read whole before the data file is closed.
    telai::open_data_file(files.data_file_name);
    const StoreyData data = read_storey_data();
    telai::close_data_file();
    export_storey_data(data);

    // 5. The storey forces.
    const StoreyForces forces = compute_storey_forces(data);
    export_storey_forces(data, settings, forces);

    // 6. The output unit, opened on a cleared screen when it is the console.
    if (files.output_unit_name == "CON") telai::console_clear();
    telai::open_output_unit(files.output_unit_name);

    // 7. The report, the drawing sheet after it, and the end of the run.
    print_storey_forces(telai::report(), data, settings, forces);
    telai::place_sheets([&] { return telai::plot::Sheets{storey_forces_page(data, settings, forces)}; });
    telai::finish_run();
}

}  // namespace duraz
