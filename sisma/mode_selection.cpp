/*
 * One pass over the list finds both one-based counts, the cumulative one and the last significant
 * one; a second pass then sums the ratios of the modes taken.
 */
#include "sisma/mode_selection.h"

#include <algorithm>

namespace sisma {

ModeSelection select_modes(const std::vector<Mode>& modes, double required) {
    ModeSelection s;
    Components sum;
    for (std::size_t j = 0; j < modes.size(); ++j) {
        const Components& ratio = modes[j].mass_ratio;
        const long number = static_cast<long>(j) + 1;
        // The tolerance keeps the bound strict: a ratio of 0.05 is not above 0.05 + 1e-9.
        if (ratio.x > significant_mass_ratio + mass_ratio_tolerance ||
            ratio.y > significant_mass_ratio + mass_ratio_tolerance)
            s.last_significant = number;
        sum.x += ratio.x;
        sum.y += ratio.y;
        // Zero stands for not found yet, so later modes cannot move the count once both sums reach
        // the bound.
        if (s.for_cumulative == 0 && sum.x >= required - mass_ratio_tolerance && sum.y >= required - mass_ratio_tolerance)
            s.for_cumulative = number;
    }
    // The modes always hold the whole mass: the cumulative count is found, short
    // of a list cut before its end.
    if (s.for_cumulative == 0) s.for_cumulative = static_cast<long>(modes.size());
    s.modes_used = std::max(s.for_cumulative, s.last_significant);
    for (long j = 0; j < s.modes_used; ++j) {
        const Components& ratio = modes[static_cast<std::size_t>(j)].mass_ratio;
        s.cumulative.x += ratio.x;
        s.cumulative.y += ratio.y;
        s.cumulative.rotation += ratio.rotation;
    }
    return s;
}

}  // namespace sisma
