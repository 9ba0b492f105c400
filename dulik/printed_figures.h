// The figures the report derives from the results of one load case, worked out
// ahead of it so that the report and the export read the same values.
#pragma once
#include "model.h"

namespace dulik {

// The floor displacement of every frame in mm, frame by frame and floors from the
// top, each with the frame's storey shear from results.actions. A displacement
// that cannot be stored ends them and its error is kept in results.stop for the
// report to raise at that figure.
void derive_printed_figures(const Building& b, const Solution& s, LoadCaseResults& results);

}  // namespace dulik
