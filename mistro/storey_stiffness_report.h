// The storey stiffness table of the separate frames ("/R"), after the results of
// each load case.
#pragma once
#include "model.h"

namespace mistro {

// Each frame's shear, storey drift and stiffness (shear over drift) storey by storey
// from the top; a dash for the stiffness of a storey that does not drift.
void print_storey_stiffness(const FrameData& frame, const Settings& settings, const Frames& frames,
                            const LoadCaseResults& results);

}  // namespace mistro
