// Beam moments are positive with the bottom face in tension, beam shears are the
// derivative of the moment from left to right; column moments are positive with
// the right-hand face in tension, column shears the derivative from bottom to top;
// axial forces are positive in tension.
#include "member_actions.h"

#include <string>

#include "core/errors.h"

namespace mistro {

using telai::divide;
using telai::ext;
using telai::store;
using telai::x;

void compute_member_actions(const FrameData& frame, const MemberTerms& terms, const LoadCase& load,
                            Solution& solution, MemberActions& a) {
    telai::set_location("sollecitazioni della condizione di carico " + std::to_string(load.number));
    const long nc = frame.column_count;
    const long ns = frame.storey_count;
    const auto& phi = solution.node_rotation;
    auto& d = solution.storey_drift;
    const auto& kb = terms.beam_stiffness;
    const auto& kc = terms.column_stiffness;

    // End moments: stiffness times rotations, plus the fixed-end moment F of the load.
    for (long j = 1; j <= ns; ++j) {
        for (long i = 1; i <= frame.span_count(); ++i) {
            const float l = frame.span_length(i);
            const float f = store(x(l) * x(l) * x(load.beam_load(i, j)) / 12);
            a.beam_moment_left(i, j) = store(x(kb(i, j)) * (4 * x(phi(i, j)) + 2 * x(phi(i + 1, j))) - x(f));
            a.beam_moment_right(i, j) =
                store(-(x(kb(i, j)) * (2 * x(phi(i, j)) + 4 * x(phi(i + 1, j))) + x(f)));
        }
        for (long i = 1; i <= nc; ++i) {
            const ext below = j > 1 ? x(phi(i, j - 1)) : 0;  // the base does not rotate
            const float h = frame.column_height(i, j);
            a.column_moment_top(i, j) =
                store(-x(kc(i, j)) * (4 * x(phi(i, j)) + 2 * below - divide(6 * x(d(j)), x(h))));
            a.column_moment_bottom(i, j) =
                store(x(kc(i, j)) * (2 * x(phi(i, j)) + 4 * below - divide(6 * x(d(j)), x(h))));
        }
    }

    // Shears: the slope of the moment diagram plus, for the beams, the simple-beam shear T.
    for (long j = 1; j <= ns; ++j) {
        for (long i = 1; i <= frame.span_count(); ++i) {
            const float l = frame.span_length(i);
            const float t = store(x(load.beam_load(i, j)) * x(l) / 2);
            const float dm = store(divide(x(a.beam_moment_right(i, j)) - x(a.beam_moment_left(i, j)), x(l)));
            a.beam_shear_left(i, j) = store(x(dm) + x(t));
            a.beam_shear_right(i, j) = store(x(dm) - x(t));
        }
        for (long i = 1; i <= nc; ++i)
            a.column_shear(i, j) = store(divide(x(a.column_moment_top(i, j)) - x(a.column_moment_bottom(i, j)),
                                                x(frame.column_height(i, j))));
    }

    // Axial forces from the top down: the beam shears of each floor and the column above.
    for (long j = ns; j >= 1; --j) {
        for (long i = 1; i <= nc; ++i) {
            ext n = 0;
            if (i > 1) n += x(a.beam_shear_right(i - 1, j));
            if (i < nc) n -= x(a.beam_shear_left(i, j));
            if (j < ns) n += x(a.column_axial_force(i, j + 1));
            a.column_axial_force(i, j) = store(n);
        }
    }

    // The storey drifts become floor displacements in place.
    for (long j = 2; j <= ns; ++j) d(j) = store(x(d(j)) + x(d(j - 1)));
    for (long j = 1; j <= ns; ++j) a.floor_displacement(j) = d(j);
}

}  // namespace mistro
