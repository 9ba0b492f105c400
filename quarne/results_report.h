// The report of one storey: its force and shear, the stiffness figures, then the
// frame shares for the shear along x and for the shear along y.
#pragma once
#include "model.h"

namespace quarne {

// Every line from the storey's results as the distribution worked them out; where
// a figure could not be stored the report stops at its line with that error.
void print_storey_report(const Building& b, const Settings& settings, const StoreyResults& r);

}  // namespace quarne
