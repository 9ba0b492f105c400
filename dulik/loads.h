// Load cases: reading (with the echo) and the load terms of the relaxation.
#pragma once
#include "building.h"

namespace dulik {

// Reads the three flags and the groups they announce; absent groups are zero.
void read_load_case(const Building& b, LoadCase& lc);

// Node loads (applied moments plus the fixed-end moments of the beams), and the
// storey shears and torques about each storey's stiffness centre.
void compute_load_terms(const Building& b, LoadCase& lc);

}  // namespace dulik
