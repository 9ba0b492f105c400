// The report of the load combinations, after the last load condition: each
// combination with its factors and its results in the tables of a condition,
// then the envelope of the member end actions.
#pragma once
#include <vector>

#include "combinations/combinations.h"
#include "model.h"

namespace korvel {

// The heading and the factors of `combination`, then its node movements, member
// end actions and support actions.
void print_combination(const Settings& settings, const telai::Combination& combination,
                       const ConditionResults& results);

// For every member, each end action (M1, M2, T1, T2, N1, N2) with its largest and
// smallest value over the combinations and the combination that gives each.
void print_envelope(const Settings& settings, const telai::LoadCombinations& combinations,
                    const std::vector<MemberEnvelope>& envelope);

}  // namespace korvel
