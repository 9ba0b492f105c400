// The rigid floors give the separate frames the same storey drift, so the shears
// of the frames show how each storey shear divides among them.
#include "frames.h"

namespace mistro {

using telai::store;
using telai::x;

void find_frames(const FrameData& frame, Frames& frames) {
    frames.frame_count = 1;
    for (long i = 1; i <= frame.span_count(); ++i) {
        bool separating = true;
        for (long j = 1; j <= frame.storey_count; ++j)
            if (frame.beam_inertia(i, j) != 0.0f) separating = false;
        if (separating) {
            frames.frame_end(frames.frame_count) = i;
            frames.frame_count += 1;
        }
    }
    frames.frame_end(frames.frame_count) = frame.column_count;
}

void compute_frame_shears(const FrameData& frame, const Frames& frames, const MemberActions& a,
                          FrameShears& shears) {
    const long ns = frame.storey_count;

    // Column shears summed left to right within each frame.
    for (long j = 1; j <= ns; ++j) {
        long first = 1;
        for (long t = 1; t <= frames.frame_count; ++t) {
            float sum = 0.0f;
            for (long i = first; i <= frames.frame_end(t); ++i) sum = store(x(sum) + x(a.column_shear(i, j)));
            shears.frame_shear(t, j) = sum;
            first = frames.frame_end(t) + 1;
        }
    }

    // Floor 0 does not move.
    if (ns >= 1) shears.relative_displacement(1) = a.floor_displacement(1);
    for (long j = 2; j <= ns; ++j)
        shears.relative_displacement(j) = store(x(a.floor_displacement(j)) - x(a.floor_displacement(j - 1)));
}

}  // namespace mistro
