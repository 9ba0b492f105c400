// Gauss-Seidel relaxation of the slope-deflection equations of one load case.
#pragma once
#include "model.h"

namespace mistro {

// Sweeps from zero rotations and drifts until no equation changes its unknown
// (residual within settings.tolerance). Stops early, with the outcome saying why,
// at a storey that must move but has no lateral stiffness, at settings.sweep_cap
// sweeps, or once the sweeps can only repeat: a residual stays beyond the tolerance
// while a whole sweep leaves every unknown as it was, or brings them all back to an
// earlier sweep's values.
RelaxationOutcome relax_load_case(const FrameData& frame, const MemberTerms& terms, const LoadTerms& load_terms,
                                  const Settings& settings, Solution& solution);

}  // namespace mistro
