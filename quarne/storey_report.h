// The report of one storey: its force and shear, the stiffness figures, then the
// frame shares for the shear along x and for the shear along y.
#pragma once
#include "building.h"
#include "distribution.h"

namespace quarne {

void print_storey_report(float storey, const Building& b, const StoreyLoad& load, const Shear& q,
                         const StoreyFigures& f, const Units& u);

}  // namespace quarne
