// Assembly of the displacement method: the global stiffness matrix into its four
// pieces of storage, and the load terms of a load condition.
#pragma once
#include "model.h"

namespace korvel {

// What the assembly met: every member assembled, or the first member whose
// section has no area for the shear term (the assembly stops there).
struct AssemblyOutcome {
    long member_without_area = 0;   // 0 when none
};

// Size the four pieces from the numbering (the band N x bw), all zero.
Stiffness allocate_stiffness(const Equations& eqs);

// Add value to the coefficient (r, q) of global equations r, q >= 1.
void add_to_stiffness(Stiffness& k, long r, long q, float value);

// Every member matrix (with shear deformation under /D), then the springs.
AssemblyOutcome assemble_stiffness(const Frame& frame, const Equations& eqs, bool shear, Stiffness& k);

// f := nodal loads on free and elastic directions minus the global fixed-end
// forces of the loaded members.
void load_terms(const Frame& frame, const Equations& eqs, const Loads& loads, Table<float>& f);

}  // namespace korvel
