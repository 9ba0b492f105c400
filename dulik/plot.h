// The drawing sheets of DULIK: the plan of the frames with the stiffness centres of
// the storeys, then for each load case every floor's movement in plan and every
// frame's elevation with its bending moments.
#pragma once
#include "model.h"
#include "sheets/plot_page.h"

namespace dulik {

// The frames in plan with their distances and column numbers, and the stiffness
// centre of each storey (the stiffness computed).
telai::plot::Sheets plan_pages(const Building& b);

// For each storey from the top, the floor moved (translation and rotation,
// magnified) with each frame's displacement; then for each frame its elevation and
// its bending-moment diagram. From the solution and the results of the case as the
// report printed them.
telai::plot::Sheets load_case_pages(const Building& b, const Settings& settings, const LoadCase& load,
                                     const Solution& solution, const LoadCaseResults& results);

}  // namespace dulik
