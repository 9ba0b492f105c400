// The figures the report derives from the results of one load case, worked out
// ahead of it so that the report and the export read the same values.
#pragma once
#include "model.h"

namespace mistro {

// The floor displacements in mm, floors from the top; under "/R" each separate
// frame's shear and the storey drift (mm) and stiffness, frame by frame and storeys
// from the top. A figure that cannot be stored ends them and its error is kept in
// results.stop for the report to raise at that figure.
void derive_printed_figures(const FrameData& frame, const Settings& settings, const Frames& frames,
                            LoadCaseResults& results);

}  // namespace mistro
