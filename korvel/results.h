// Right-hand side of a load condition, member end actions, support actions and
// the results report.
#pragma once
#include "model.h"

namespace korvel {

// f := nodal loads on free and elastic directions minus the global fixed-end
// forces of the loaded members.
void load_terms(const Frame& frame, const Equations& eqs, const Loads& loads, Table<float>& f);

// Solved value of direction j of node i (0 for a fixed direction).
float node_displacement(const Equations& eqs, const Table<float>& f, long i, int j);

// End actions of every member from the solution; the nodal loads become the
// applied loads minus the member end forces: the actions on the supports.
void member_end_actions(const Frame& frame, const Equations& eqs, bool shear, const Table<float>& f,
                        Loads& loads, MemberActions& actions);

void print_results(const Frame& frame, const Settings& settings, const Equations& eqs,
                   const Table<float>& f, const Loads& loads, const MemberActions& actions);

}  // namespace korvel
