#include "quarne.h"

#include <cstdio>

#include "distribution.h"
#include "input.h"
#include "storey_report.h"

namespace quarne {

namespace {

std::vector<std::string> banner_lines() {
    return telai::banner_with_reference(
        {
            "                  QUARNE - vers. 1.3                 rev. 02.94",
            "",
            "",
            "        Le ipotesi  di calcolo  e le  modalit\x85  operative  del  programma",
            "        QUARNE sono riportate nella terza parte,  capitolo 6,  del libro:",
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

std::string storey_place(float storey) {
    char text[48];
    std::snprintf(text, sizeof text, "piano %.0f", static_cast<double>(storey));
    return text;
}

}  // namespace

const telai::ProgramDescriptor& descriptor() {
    static const telai::ProgramDescriptor program = [] {
        telai::ProgramDescriptor p;
        p.name = "QUARNE";
        p.version = "1.3 (rev. 02.94)";
        p.banner = banner_lines();
        p.unit_rule = telai::UnitRule::capitals;
        p.end_row = 23;
        p.end_message = "Elaborazione terminata";
        p.switches_help = "  /SI             dati e risultati nel sistema internazionale (kN, m)\n";
        return p;
    }();
    return program;
}

// 1. Banner and the two questions; the switch "/SI" is tested after them.
// 2. Both files opened, then the frames read once.
// 3. Each storey from the top down: its data, the shear of it and the storeys
//    above, the stiffness figures, the report with the frame shares.
// 4. End of the run.
void run() {
    telai::show_banner();
    const telai::RunFiles files = telai::ask_run_files();
    const Units units = units_for(telai::has_switch("/SI"));
    telai::open_data_file(files.data_file_name);
    telai::open_output_unit(files.output_unit_name);

    Building building;
    read_frames(building);

    Shear shear;   // nothing above the top storey
    for (float storey = building.storey_count; storey >= 1.0f;
         storey = telai::store(telai::x(storey) - 1)) {
        telai::set_location(storey_place(storey));
        const StoreyLoad load = read_storey(building);
        add_storey_force(shear, load);
        const StoreyFigures figures = storey_figures(building, shear);
        print_storey_report(storey, building, load, shear, figures, units);
    }

    telai::finish_run();
}

}  // namespace quarne
