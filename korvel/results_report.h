// The results report of a load condition: node displacements and rotations, member
// end actions, actions on the supports (with any out-of-balance of free nodes), and
// under /R the storey stiffness. Each table prints the rows its record holds.
#pragma once
#include "model.h"

namespace korvel {

// The three tables of the condition; when a node movement stopped the results,
// the node rows before it only.
void print_results(const Settings& settings, const ConditionResults& results);

// The storey table of the condition, closed by two empty lines unless a storey
// stopped it.
void print_storey_stiffness(const ConditionResults& results);

}  // namespace korvel
