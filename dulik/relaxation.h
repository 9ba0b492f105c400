// Gauss-Seidel relaxation of the slope-deflection equations of the building: node
// rotations, storey movements about the stiffness centres and frame drifts.
#pragma once
#include "model.h"

namespace dulik {

// How a relaxation ended. A storey movement that an unbalanced force or torque
// needs, with no stiffness to resist it, leaves the building without a solution for
// the load case; so does a sweep count that reaches the cap, and so do sweeps that
// leave some equation out of balance beyond the tolerance while they can no longer
// change the stored values, or only bring them back to those of an earlier sweep:
// from there on every sweep repeats, up to the cap.
struct RelaxationOutcome {
    enum class Result { converged, missing_stiffness, no_convergence, values_repeat };
    enum class Movement { translation_x, translation_y, rotation };
    Result result = Result::converged;
    Movement movement = Movement::translation_x;  // the movement without stiffness
    long storey = 0;                              // where it is missing
    long sweeps = 0;                              // sweeps made
    long period = 0;                              // values_repeat: sweeps between equal values (1: unchanged)
};

// Sweeps until no node rotation and no storey movement changes by more than the
// tolerance, or until settings.sweep_cap sweeps, or until the values repeat; the
// sweep that meets a storey without the stiffness its movement needs is left there.
RelaxationOutcome solve_relaxation(const Building& b, const LoadCase& lc, const Settings& settings,
                                   Solution& s);

}  // namespace dulik
