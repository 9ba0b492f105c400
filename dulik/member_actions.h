// The member actions of one load case from the converged rotations and drifts.
#pragma once
#include "model.h"

namespace dulik {

// End moments and shears of beams and columns, column axial forces, and the floor
// displacement of every frame (the drifts summed from the bottom).
void compute_member_actions(const Building& b, const LoadCase& lc, Solution& s, MemberActions& a);

}  // namespace dulik
