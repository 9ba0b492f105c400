// Each figure is stored exactly as the report used to work it out while printing its
// row, so that every printed digit and every stop stays where it was.
#include "printed_figures.h"

#include "member_actions.h"

namespace dulik {

using telai::store;
using telai::x;

void derive_printed_figures(const Building& b, const Solution& s, LoadCaseResults& results) {
    results.floor_displacements.clear();
    results.stop = nullptr;
    try {
        for (long t = 1; t <= b.frames; ++t) {
            for (long i = b.storeys; i >= 1; --i) {
                const float mm = store(1000 * x(s.frame_drift(t, i)));
                results.floor_displacements.push_back(
                    {.frame = t, .floor = i, .displacement = mm, .shear = frame_shear(b, results.actions, t, i)});
            }
        }
    } catch (const telai::FatalError&) {
        results.stop = std::current_exception();
    }
}

}  // namespace dulik
