// The report of one storey: its force and shear, the stiffness figures, then the
// frame shares for the shear along x and for the shear along y.
#pragma once
#include "model.h"

namespace quarne {

// The shares are worked out row by row as they are printed, so that a stop on a
// share keeps every line written before it.
void print_storey_report(float storey, const Building& b, const StoreyLoad& load, const Shear& q,
                         const StoreyFigures& f, const Settings& settings);

}  // namespace quarne
