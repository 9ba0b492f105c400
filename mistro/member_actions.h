// End actions of the beams and columns of one load case from its solution.
#pragma once
#include "model.h"

namespace mistro {

// End moments, shears and axial forces; turns the storey drifts of the solution
// into floor displacements in place.
void compute_member_actions(const FrameData& frame, const MemberTerms& terms, const LoadCase& load,
                            Solution& solution, MemberActions& actions);

}  // namespace mistro
