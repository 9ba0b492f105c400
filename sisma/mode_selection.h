// The modes the code's rule takes for the response-spectrum analysis (NTC 2018
// §7.3.3.1, EN 1998-1 §4.3.3.3.1): every mode with more than 5 % of the mass along
// x or along y, and enough modes, in order of period, for 85 % (NTC 2018) or 90 %
// (Eurocode 8) of the mass along each of x and y. The rotation is not counted.
// The modes taken are always the first ones in period order: as many as the
// larger of the two counts.
#pragma once
#include <vector>

#include "sisma/modal_model.h"

namespace sisma {

constexpr double significant_mass_ratio = 0.05;
constexpr double ntc2018_cumulative_mass_ratio = 0.85;
constexpr double ec8_cumulative_mass_ratio = 0.90;

// A participating mass within this of a bound counts as reaching it: the sums of
// the ratios carry rounding of a few parts in 1e15, and 85 % met exactly must not
// fall short by one of them.
constexpr double mass_ratio_tolerance = 1e-9;

struct ModeSelection {
    long modes_used = 0;          // the first modes_used modes of the list
    long for_cumulative = 0;      // the modes needed for the cumulative ratio along x and y
    long last_significant = 0;    // the last mode (1 the first) above 5 % along x or y; 0: none
    Components cumulative;        // the mass ratios summed over the modes used
};

// `modes` in period order, the longest first; `required` the cumulative ratio of
// the code (0.85 or 0.90).
ModeSelection select_modes(const std::vector<Mode>& modes, double required);

}  // namespace sisma
