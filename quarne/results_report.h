// The report of one storey: its force and shear, the stiffness figures, then the
// frame shares for the shear along x and for the shear along y.
#pragma once
#include "model.h"

namespace quarne {

// The ratios and the shares are worked out line by line, each stored in the
// storey's results and then printed from there, so that a stop on one keeps
// every line written before it. The storey's figures are already in `r`.
void print_storey_report(const Building& b, StoreyResults& r, const Settings& settings);

}  // namespace quarne
