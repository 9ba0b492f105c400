// The results report of a load condition: node displacements and rotations, member
// end actions, actions on the supports (with any out-of-balance of free nodes).
#pragma once
#include "model.h"

namespace korvel {

void print_results(const Frame& frame, const Settings& settings, const Equations& eqs,
                   const Table<float>& f, const Loads& loads, const MemberActions& actions);

}  // namespace korvel
