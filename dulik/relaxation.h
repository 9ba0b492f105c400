// Gauss-Seidel relaxation of the slope-deflection equations of the building, and the
// member actions derived from the converged rotations and drifts.
#pragma once
#include "building.h"

namespace dulik {

constexpr long max_sweeps = 1000000;

// Node rotations, storey movements about the stiffness centres and frame drifts.
// More than `sweep_cap` sweeps stop the run (data-error stop naming the load case).
void solve_relaxation(const Building& b, const LoadCase& lc, Solution& s,
                      long sweep_cap = max_sweeps);

// End moments and shears of beams and columns, column axial forces, and the floor
// displacement of every frame (the drifts summed from the bottom).
void compute_member_actions(const Building& b, const LoadCase& lc, Solution& s);

}  // namespace dulik
