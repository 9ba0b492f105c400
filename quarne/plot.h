// The drawing sheets of a storey: the plan of its frames with their ordinates and
// abscissas, the stiffness centre, the point of the shear with its eccentricity and
// torque, and each frame's share of the shear as an arrow with its value; one sheet
// for the shear along x, one for the shear along y.
#pragma once
#include "model.h"
#include "sheets/plot_page.h"

namespace quarne {

// From the storey's results as its report printed them (a storey reported whole).
telai::plot::Sheets storey_pages(const Building& b, const Settings& settings, const StoreyResults& r);

}  // namespace quarne
