#include "program.h"

#include "report/console.h"
#include "screen_drawing.h"
#include "export.h"
#include "geometry.h"
#include "input.h"
#include "model.h"
#include "plot.h"
#include "report.h"
#include "sheets/run_sheets.h"

namespace zento {

namespace {
std::vector<std::string> banner_lines() {
    return telai::banner_with_reference(
        {
            "                  ZENTO - vers. 1.2                 rev. 11.93",
            "",
            "",
            "        Le ipotesi  di calcolo  e le  modalit\x85  operative  del  programma",
            "        ZENTO  sono riportate nella terza parte,  capitolo 2,  del libro:",
        },
        {
            "",
            "        La presente versione legge i dati da un file anzich\x82 da linee del",
            "        programma.",
            "",
            "",
        });
}
}  // namespace

const telai::ProgramDescriptor descriptor = {
    .name = "ZENTO",
    .version = "1.2 (rev. 11.93)",
    .banner = banner_lines(),
    .unit_rule = telai::UnitRule::capitals_con_empty,
    .end_row = 23,
    .end_message = "Elaborazione terminata",
    .switches_help = "",  // no switches: nothing tests the command tail
    .draws = true,
};

void run() {
    // 1. Banner; the results export, when asked, made ready for the plans.
    telai::show_banner();
    start_plan_export();

    // 2. The two questions; the data file open for the whole run.
    const telai::RunFiles files = telai::ask_run_files();
    const std::string& unit = files.output_unit_name;  // "" = no report unit
    telai::open_data_file(files.data_file_name);

    // 3. The output unit created empty; each plan reopens it to append its results.
    if (!unit.empty()) {
        telai::open_output_unit(unit, telai::OpenMode::create);
        telai::close_output_unit();
    }

    // 4. The graphics screen of the drawings.
    enter_plan_screen();

    // 5. Each plan read, computed, exported, drawn and reported on the screen and
    //    the output unit, its drawing sheet placed after its report, a key press
    //    before the next.
    Plan p;
    for (int plan_number = 1; read_vertex_count(p, plan_number); ++plan_number) {
        telai::set_location("pianta " + std::to_string(plan_number));
        read_vertices(p, plan_number);
        export_plan_data(plan_number, p);
        const PlanResults results = compute_plan(p);
        export_plan_results(plan_number, results);
        draw_plan(plan_number, p, results);
        print_screen_report(telai::console(), results);
        if (!unit.empty()) {
            telai::open_output_unit(unit, telai::OpenMode::append);
            print_unit_report(telai::report(), results);
            telai::close_output_unit();
        }
        telai::place_sheets([&] { return telai::plot::Sheets{plan_page(plan_number, p, results)}; });
        wait_for_key_after_plan();
    }
    telai::set_location("");

    // 6. End: the data file closed, the text screen back, the end message.
    telai::close_data_file();
    leave_plan_screen();
    telai::finish_run();
}

}  // namespace zento
