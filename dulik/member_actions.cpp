#include "member_actions.h"

#include <cmath>

namespace dulik {

using telai::divide;
using telai::ext;
using telai::store;
using telai::x;

void compute_member_actions(const Building& b, const LoadCase& lc, Solution& s, MemberActions& a) {
    const auto& phi = s.node_rotation;
    // End moments from the slope-deflection equations, by the beam rule (positive
    // when the lower side is stretched; a column is read from its bottom end as a
    // beam from its left end).
    for (long i = 1; i <= b.storeys; ++i) {
        const ext h = x(b.storey_height(i));
        for (long t = 1; t <= b.frames; ++t) {
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
                const float kb = b.beam_stiffness(k, i);
                const float l = b.span_length(k);
                const float f = store(x(l) * x(l) * x(lc.beam_load(k, i)) / 12);
                a.beam_moment_left(k, i) =
                    store((4 * x(phi(k, i)) + 2 * x(phi(k + 1, i))) * x(kb) - x(f));
                a.beam_moment_right(k, i) =
                    store(-((2 * x(phi(k, i)) + 4 * x(phi(k + 1, i))) * x(kb) + x(f)));
            }
            const float drift = s.frame_drift(t, i);
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
                const float kc = b.column_stiffness(k, i);
                const ext pb = x(phi(k, i - 1));
                a.column_moment_top(k, i) =
                    store(-(4 * x(phi(k, i)) + 2 * pb - divide(6 * x(drift), h)) * x(kc));
                a.column_moment_bottom(k, i) =
                    store((2 * x(phi(k, i)) + 4 * pb - divide(6 * x(drift), h)) * x(kc));
            }
        }
    }
    // Shears: the derivative of the moment, plus the simple-beam shear of the load.
    for (long i = 1; i <= b.storeys; ++i) {
        const ext h = x(b.storey_height(i));
        for (long t = 1; t <= b.frames; ++t) {
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k) {
                const ext l = x(b.span_length(k));
                const float g = store(x(lc.beam_load(k, i)) * l / 2);
                const float d =
                    store(divide(x(a.beam_moment_right(k, i)) - x(a.beam_moment_left(k, i)), l));
                a.beam_shear_left(k, i) = store(x(d) + x(g));
                a.beam_shear_right(k, i) = store(x(d) - x(g));
            }
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
                a.column_shear(k, i) = store(
                    divide(x(a.column_moment_top(k, i)) - x(a.column_moment_bottom(k, i)), h));
        }
    }
    // Axial forces from the shears of the frame's own beams, summed from the top.
    for (long i = b.storeys; i >= 1; --i) {
        for (long t = 1; t <= b.frames; ++t) {
            const long c = b.frame_columns(t);
            for (long j = 1; j <= c; ++j) {
                const long k = b.frame_offset(t) + j;
                float n = 0;
                if (j > 1) n = store(x(n) + x(a.beam_shear_right(k - 1, i)));
                if (j < c) n = store(x(n) - x(a.beam_shear_left(k, i)));
                if (i < b.storeys) n = store(x(n) + x(a.column_axial(k, i + 1)));
                a.column_axial(k, i) = n;
            }
        }
    }
    // Floor displacements: the drifts of the storeys below summed.
    for (long i = 2; i <= b.storeys; ++i)
        for (long t = 1; t <= b.frames; ++t)
            s.frame_drift(t, i) = store(x(s.frame_drift(t, i)) + x(s.frame_drift(t, i - 1)));
}

std::optional<float> frame_shear(const Building& b, const MemberActions& a, long t, long i) {
    float sum = 0;
    for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
        sum = static_cast<float>(x(sum) + x(a.column_shear(k, i)));
        if (!std::isfinite(sum)) return std::nullopt;
    }
    return sum;
}

}  // namespace dulik
