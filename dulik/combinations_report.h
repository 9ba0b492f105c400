// The report of the load combinations, after the last load case: each combination
// with its factors and its results in the tables of a load case, then the
// envelope of the beam and column end actions.
#pragma once
#include "combinations/combinations.h"
#include "model.h"

namespace dulik {

// The heading and the factors of `combination`, then its floor displacements and
// its beam and column end actions.
void print_combination(const Building& b, const Settings& settings, const telai::Combination& combination,
                       const LoadCaseResults& results);

// For every beam and column of every frame, floor by floor from the top, each end
// action with its largest and smallest value over the combinations and the
// combination that gives each.
void print_envelope(const Building& b, const Settings& settings, const telai::LoadCombinations& combinations,
                    const ActionEnvelope& envelope);

}  // namespace dulik
