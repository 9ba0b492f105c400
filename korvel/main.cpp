// KORVEL - plane frame of any layout by the displacement method, with
// inextensible beams, elastic supports and optional shear deformation.
#include "analysis.h"
#include "run.h"
#include "program.h"

namespace korvel {

static void run() {
    // 1. Banner.  2. Switches from the command tail.  3. Data file and output unit.
    telai::show_banner();
    const Settings settings = settings_from_switches();
    const telai::RunFiles files = telai::ask_run_files();
    telai::open_data_file(files.data_file_name);
    telai::open_output_unit(files.output_unit_name);

    // 4.-8. Frame, data report, drawing, equations and factorisation, load conditions.
    run_analysis(settings);

    // 9. Both files closed, the end message on row 24.
    telai::finish_run();
}

}  // namespace korvel

int main(int argc, char** argv) { return telai::run_program(korvel::descriptor, argc, argv, korvel::run); }
