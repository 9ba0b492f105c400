// The solution of a load condition turned into node displacements, member end
// actions and the actions on the supports.
#pragma once
#include "member.h"
#include "model.h"

namespace korvel {

// Solved value of direction j of node i (0 for a fixed direction).
float node_displacement(const Equations& eqs, const Table<float>& f, long i, int j);

// The geometry and stiffness of every member (with shear deformation under /D),
// worked out once for all load conditions, after the assembly has found an area
// for every section that needs one.
Table<MemberData> member_terms(const Frame& frame, const Equations& eqs, bool shear);

// End actions of every member from the solution; the nodal loads become the
// applied loads minus the member end forces: the actions on the supports.
void member_end_actions(const Frame& frame, const Table<MemberData>& members, const Table<float>& f,
                        Loads& loads, MemberActions& actions);

}  // namespace korvel
