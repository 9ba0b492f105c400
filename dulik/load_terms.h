// The load terms of the relaxation for one load case.
#pragma once
#include "model.h"

namespace dulik {

// Node loads (applied moments plus the fixed-end moments of the beams), and the
// storey shears and torques about each storey's stiffness centre.
void compute_load_terms(const Building& b, LoadCase& lc);

}  // namespace dulik
