#include "console.h"
#include "zento.h"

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
    "ZENTO",
    "1.2 (rev. 11.93)",
    banner_lines(),
    telai::UnitRule::capitals_con_empty,
    false,
    23,
    "Elaborazione terminata",
    "",
};

// The run: banner, questions, the output unit created empty, then for each plan
// the computation, the drawing, the results on the screen and appended to the
// output unit, and a key press before the next plan.
void run() {
    telai::show_banner();                                         // 1. banner
    const telai::RunFiles files = telai::ask_run_files();         // 2. the two questions
    const std::string& unit = files.output_unit_name;             //    "" = no report unit

    telai::open_data_file(files.data_file_name);                  // 3. files
    if (!unit.empty()) {
        telai::open_output_unit(unit, telai::OpenMode::create);
        telai::close_output_unit();
    }

    enter_plan_screen();                                          // 4. graphics screen

    Plan p;                                                       // 5. plans
    for (int plan_number = 1; read_vertex_count(p); ++plan_number) {
        telai::set_location("pianta " + std::to_string(plan_number));
        read_vertices(p);
        compute_plan(p);
        draw_plan(p, plan_number);
        print_screen_report(telai::console(), p);
        if (!unit.empty()) {
            telai::open_output_unit(unit, telai::OpenMode::append);
            print_unit_report(telai::report(), p);
            telai::close_output_unit();
        }
        telai::console_wait_key();
    }
    telai::set_location("");

    telai::close_data_file();                                     // 6. end
    leave_plan_screen();
    telai::finish_run();
}

}  // namespace zento
