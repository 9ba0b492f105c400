// The load combinations of DULIK: the sums of the load cases' stored results with
// the factors of a combination, and the envelope of the end actions.
#pragma once
#include <memory>
#include <vector>

#include "combinations/combinations.h"
#include "model.h"

namespace dulik {

// One end action of the results tables: where it stands in the results and in
// the envelope, and whether it belongs to the beams (spans) or to the columns.
struct EndAction {
    Table2<float> MemberActions::*result;
    Table2<telai::Extremes> ActionEnvelope::*envelope;
    MemberRows rows;
};

// The end actions in the order the report prints them: the beams' left and right
// moments and shears, the columns' top and bottom moments, shear and axial force.
extern const EndAction end_actions[8];

// What the combinations need of a solved load case.
std::unique_ptr<CaseResults> kept_for_combinations(const Building& b, const Solution& solution,
                                                   const LoadCaseResults& results);

// The results of `combination` over the kept load cases (case n at n - 1): every
// end action, floor displacement and storey movement the sum of the cases' stored
// values times their factors; the frames' storey shears from the combined actions.
std::unique_ptr<CaseResults> combined_results(const Building& b, const telai::Combination& combination,
                                              const std::vector<std::unique_ptr<CaseResults>>& kept);

// The end actions of the `combination`-th combination (from 0) taken into the envelope.
void take_into_envelope(const Building& b, const LoadCaseResults& combined, std::size_t combination,
                        ActionEnvelope& envelope);

}  // namespace dulik
