// Each figure is stored once, from the expression of the row that prints it, and in
// the order of the report's rows: a figure that cannot be stored ends the list
// where the report is to stop.
#include "printed_figures.h"

#include "frames.h"

namespace mistro {

using telai::store;
using telai::x;

namespace {

void derive_floor_displacements(const FrameData& frame, LoadCaseResults& results) {
    for (long j = frame.storey_count; j >= 1; --j) {
        const float millimetres = store(x(results.actions.floor_displacement(j)) * 1000);
        results.floor_displacements.push_back({.floor = j, .displacement = millimetres});
    }
}

// Shear per millimetre of drift; a storey that does not drift has no stiffness.
void derive_storey_stiffness(const FrameData& frame, const Frames& frames, LoadCaseResults& results) {
    const FrameShears& shears = results.frame_shears;
    for (long t = 1; t <= frames.frame_count; ++t) {
        for (long j = frame.storey_count; j >= 1; --j) {
            const float shear = shears.frame_shear(t, j);
            const float drift = shears.relative_displacement(j);
            const float millimetres = store(x(drift) * 1000);
            std::optional<float> stiffness;
            if (drift != 0.0f) stiffness = store(telai::divide(x(shear), x(drift) * 1000));
            results.storey_stiffness.push_back(
                {.frame = t, .storey = j, .shear = shear, .drift = millimetres, .stiffness = stiffness});
        }
    }
}

}  // namespace

void derive_printed_figures(const FrameData& frame, const Settings& settings, const Frames& frames,
                            LoadCaseResults& results) {
    results.floor_displacements.clear();
    results.frame_shears_known = false;
    results.storey_stiffness.clear();
    results.stop = nullptr;
    try {
        derive_floor_displacements(frame, results);
        if (!settings.storey_stiffness) return;
        compute_frame_shears(frame, frames, results.actions, results.frame_shears);
        results.frame_shears_known = true;
        derive_storey_stiffness(frame, frames, results);
    } catch (const telai::FatalError&) {
        results.stop = std::current_exception();
    }
}

}  // namespace mistro
