// The member actions of one load case from the converged rotations and drifts.
#pragma once
#include <optional>

#include "model.h"

namespace dulik {

// End moments and shears of beams and columns, column axial forces, and the floor
// displacement of every frame (the drifts summed from the bottom).
void compute_member_actions(const Building& b, const LoadCase& lc, Solution& s, MemberActions& a);

// The shear that frame t carries in storey i: its column shears summed in column
// order, one rounding per term. None when the sum cannot be stored as a real: the
// report does not print this figure, so it never stops the run.
std::optional<float> frame_shear(const Building& b, const MemberActions& a, long t, long i);

}  // namespace dulik
