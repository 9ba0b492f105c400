// The load combinations of MISTRO: the sums of the load cases' stored results with
// the factors of a combination, and the envelope of the end actions.
#pragma once
#include <vector>

#include "combinations/combinations.h"
#include "model.h"

namespace mistro {

// One end action of the results tables: where it stands in the results and in
// the envelope, and whether it belongs to the beams (spans) or to the columns.
struct EndAction {
    Table2<float> MemberActions::*result;
    Table2<telai::Extremes> ActionEnvelope::*envelope;
    bool of_beams;
};

// The end actions in the order the report prints them: the beams' left and right
// moments and shears, the columns' top and bottom moments, shear and axial force.
extern const EndAction end_actions[8];

// The results of `combination` over the kept load cases (case n at n - 1): every
// end action and floor displacement the sum of the cases' stored values times
// their factors. No storey stiffness: a stiffness is not a load effect.
LoadCaseResults combined_results(const FrameData& frame, const telai::Combination& combination,
                                 const std::vector<LoadCaseResults>& kept);

// The end actions of the `combination`-th combination (from 0) taken into the envelope.
void take_into_envelope(const FrameData& frame, const LoadCaseResults& combined, std::size_t combination,
                        ActionEnvelope& envelope);

}  // namespace mistro
