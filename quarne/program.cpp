#include "program.h"

#include <cstdio>

#include "distribution.h"
#include "export.h"
#include "input.h"
#include "model.h"
#include "plot.h"
#include "results_report.h"
#include "sheets/run_sheets.h"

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

// The switch "/SI" (in any letter case: the command tail is kept in capitals)
// and the labels it chooses.
Settings settings_from_switches() {
    Settings settings;
    settings.si_units = telai::has_switch("/SI");
    settings.units = settings.si_units ? UnitLabels{.force = "kN", .moment = "kNm"}
                                       : UnitLabels{.force = "t ", .moment = "tm "};
    return settings;
}

std::string storey_place(float storey) {
    char text[48];
    std::snprintf(text, sizeof text, "piano %.0f", static_cast<double>(storey));
    return text;
}

}  // namespace

const telai::ProgramDescriptor descriptor = {
    .name = "QUARNE",
    .version = "1.3 (rev. 02.94)",
    .banner = banner_lines(),
    .unit_rule = telai::UnitRule::capitals,
    .end_row = 23,
    .end_message = "Elaborazione terminata",
    .switches_help = "  /SI             dati e risultati nel sistema internazionale (kN, m)\n",
};

void run() {
    // 1. Banner and the two questions.
    telai::show_banner();
    const telai::RunFiles files = telai::ask_run_files();

    // 2. The switches, tested after the two questions.
    const Settings settings = settings_from_switches();
    start_storey_export(settings);

    // 3. Both channels open for the whole run.
    telai::open_data_file(files.data_file_name);
    telai::open_output_unit(files.output_unit_name);

    // 4. The frames of the building, read once.
    Building building;
    read_frames(building);
    export_frames(building);

    // 5. Each storey from the top down: its data, the shear of it and the storeys
    //    above, the distribution (the stiffness figures and the frame shares, up to
    //    a figure that cannot be stored), the storey's results exported as far as
    //    they got, the report, which stops where they stop, and the storey's
    //    drawing sheets after its report.
    Shear shear;   // nothing above the top storey
    for (float storey = building.storey_count; storey >= 1.0f;
         storey = telai::store(telai::x(storey) - 1)) {
        telai::set_location(storey_place(storey));
        StoreyResults results;
        results.storey = storey;
        results.load = read_storey(building, storey);
        export_storey_data(building, storey, results.load);
        add_storey_force(shear, results.load);
        results.shear = shear;
        distribute_storey_shear(building, results);
        export_storey_results(settings, results);
        print_storey_report(building, settings, results);
        telai::place_sheets([&] { return storey_pages(building, settings, results); });
    }

    // 6. End of the run.
    telai::finish_run();
}

}  // namespace quarne
