// The results report of a load condition: node displacements and rotations, member
// end actions, actions on the supports (with any out-of-balance of free nodes), and
// under /R the storey stiffness. Each table prints the rows its record holds and
// raises the record's stop at the first row it lacks.
#pragma once
#include "model.h"

namespace korvel {

// The three tables of the condition; when a node movement stopped the results,
// the node rows before it only, and then the stop.
void print_results(const Settings& settings, const ConditionResults& results);

// The storey table of the condition, closed by two empty lines; when a storey
// stopped the results, the rows before it, and then the stop.
void print_storey_stiffness(const ConditionResults& results);

}  // namespace korvel
