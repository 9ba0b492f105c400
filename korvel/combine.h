// The load combinations of KORVEL: each condition's results kept as they are
// stored, their sums with the factors of a combination, and the envelope of the
// member end actions over the combinations.
#pragma once
#include <vector>

#include "combinations/combinations.h"
#include "model.h"

namespace korvel {

// What the combinations need of a condition: its results, and the actions that
// `loads` holds for every node once the condition is solved.
KeptCondition kept_for_combinations(const Frame& frame, const Loads& loads, const ConditionResults& results);

// The results of `combination` over the kept conditions (condition n at n - 1):
// every node movement, member end action and support action the sum of the
// conditions' stored values times their factors; the support rows those over the
// threshold, as for a condition. No storey rows: a stiffness is not a load effect.
ConditionResults combined_results(const Frame& frame, const Settings& settings,
                                  const telai::Combination& combination, const std::vector<KeptCondition>& kept);

// The member end actions of the `combination`-th combination (from 0) taken into
// the envelope, which is sized to the members at the first.
void take_into_envelope(const ConditionResults& combined, std::size_t combination,
                        std::vector<MemberEnvelope>& envelope);

}  // namespace korvel
