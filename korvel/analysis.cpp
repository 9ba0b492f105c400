#include "analysis.h"

#include <string>
#include <vector>

#include "assembly.h"
#include "checks.h"
#include "console.h"
#include "data_report.h"
#include "drawing.h"
#include "errors.h"
#include "run.h"
#include "input.h"
#include "loads.h"
#include "numbering.h"
#include "results.h"
#include "solver.h"
#include "storey.h"

namespace korvel {

namespace {

// A zero pivot met by the elimination or the solution: the frame is a mechanism
// in the direction of that equation, which the stop names.
void stop_at_zero_pivot(const Frame& frame, const Equations& eqs, const PivotOutcome& outcome) {
    if (outcome.zero_pivot != 0)
        telai::fatal_error("Division by zero", equation_place(frame, eqs, outcome.zero_pivot));
}

}  // namespace

void run_analysis(const Settings& settings) {
    // 4. The frame group, checked and echoed.  5. The data report.
    const Frame frame = read_frame(settings);
    print_data_report(frame, settings);

    // 6. The frame on the graphics screen (and its hard copy on the printer).
    draw_frame(frame.node_x, frame.node_y, frame.nn, frame.start, frame.end, frame.na);

    // 7. Equations, band, assembly and factorisation, once for all load conditions.
    telai::set_location("numerazione delle incognite");
    Equations eqs = number_equations(frame);
    check_equation_count(eqs);
    eqs.sb = semiband(frame, eqs);
    eqs.bw = 2 * eqs.sb + 1;
    auto& con = telai::console();
    telai::print_line(con);
    telai::print_using(con, "#### incognite (compresi ## spostamenti di traversi)", {eqs.ni, eqs.nb});
    telai::set_location("assemblaggio della matrice di rigidezza");
    Stiffness k = allocate_stiffness(eqs);
    telai::print_using(con, "semibanda: ####           banda: ####", {eqs.sb, eqs.bw});
    telai::print_line(con);
    check_section_areas(assemble_stiffness(frame, eqs, settings.shear_deformation, k));
    telai::set_location("eliminazione");
    stop_at_zero_pivot(frame, eqs, factorise(k));

    // 8. Load conditions until the end of the data file.
    Loads loads;
    Table<float> f(eqs.ni);
    MemberActions actions;
    std::vector<StoreyRow> storeys;
    for (long condition = 1; !telai::at_end_of_data(); ++condition) {
        telai::check_break();
        telai::set_location("condizione di carico " + std::to_string(condition));
        read_load_condition(frame, settings, condition, loads, storeys);
        print_loads(frame, settings, loads);
        load_terms(frame, eqs, loads, f);
        stop_at_zero_pivot(frame, eqs, solve(k, f));
        member_end_actions(frame, eqs, settings.shear_deformation, f, loads, actions);
        print_results(frame, settings, eqs, f, loads, actions);
        if (settings.storey_stiffness) print_storey_stiffness(eqs, f, storeys, loads.ncn);
    }
}

}  // namespace korvel
