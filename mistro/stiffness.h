// Member stiffness terms of the slope-deflection equations, once per run.
#pragma once
#include "model.h"

namespace mistro {

// E I / L of the beams, E I / h of the columns, their sums at each node and the
// lateral stiffness sum of each storey. Spans and heights are not zero
// (check_member_lengths).
void compute_member_terms(const FrameData& frame, MemberTerms& terms);

}  // namespace mistro
