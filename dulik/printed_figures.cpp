// Each figure is stored once, from the expression of the row that prints it, and in
// the order of the report's rows: a figure that cannot be stored ends the list
// where the report is to stop.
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
