#include "relaxation.h"

#include <cmath>
#include <optional>

#include "errors.h"

namespace dulik {

using telai::divide;
using telai::ext;
using telai::store;
using telai::x;

namespace {

using Movement = RelaxationOutcome::Movement;

// Node (k, i), column j of the c columns of frame t: 4 S phi = R, where R holds the
// node load and the terms of the neighbouring rotations and of the drifts of the
// storeys below and above the node.
void update_node(const Building& b, const LoadCase& lc, float tolerance, Solution& s, long t, long j,
                 long i, bool& changed) {
    const long c = b.frame_columns(t);
    const long k = b.frame_offset(t) + j;
    const float sn = b.node_stiffness(k, i);
    if (sn == 0) return;
    auto& phi = s.node_rotation;
    const float kc = b.column_stiffness(k, i);
    float r = store(divide(6 * x(kc) * x(s.frame_drift(t, i)), x(b.storey_height(i))) +
                    x(lc.node_load(k, i)));
    if (i > 1) r = store(x(r) - 2 * x(kc) * x(phi(k, i - 1)));
    if (i < b.storeys) {
        const float ka = b.column_stiffness(k, i + 1);
        r = store(x(r) + divide(6 * x(ka) * x(s.frame_drift(t, i + 1)), x(b.storey_height(i + 1))) -
                  2 * x(ka) * x(phi(k, i + 1)));
    }
    if (j > 1) r = store(x(r) - 2 * x(b.beam_stiffness(k - 1, i)) * x(phi(k - 1, i)));
    if (j < c) r = store(x(r) - 2 * x(b.beam_stiffness(k, i)) * x(phi(k + 1, i)));
    // The node is kept while its out-of-balance moment is below the tolerance.
    if (std::fabs(x(r) - 4 * x(sn) * x(phi(k, i))) < x(tolerance)) return;
    phi(k, i) = store(divide(x(r), 4 * x(sn)));
    changed = true;
}

// One storey movement: 12 K u = V, updated only when the out-of-balance force or
// torque exceeds the tolerance. False when it must move and has no stiffness.
bool update_movement(float v, float stiffness, float tolerance, float& u, bool& changed) {
    if (!(std::fabs(x(v) - 12 * x(stiffness) * x(u)) > x(tolerance))) return true;
    if (stiffness == 0) return false;
    u = store(divide(x(v), 12 * x(stiffness)));
    changed = true;
    return true;
}

// Storey i: translations along x and y and rotation about the stiffness centre, each
// equation by itself (the arms are measured from the centre), then the frame drifts.
// Returns the movement left without stiffness, if any.
std::optional<Movement> update_storey(const Building& b, const LoadCase& lc, float tolerance,
                                      Solution& s, long i, bool& changed) {
    const auto& phi = s.node_rotation;
    float sum_x = 0, sum_y = 0, sum_arm = 0;
    for (long t = 1; t <= b.frames; ++t) {
        float a = 0;  // A(t) = sum K (phi top + phi bottom) over the frame's columns
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
            a = store(x(a) + x(b.column_stiffness(k, i)) * (x(phi(k, i)) + x(phi(k, i - 1))));
        if (b.is_x_frame(t))
            sum_x = store(x(sum_x) + x(a));
        else
            sum_y = store(x(sum_y) + x(a));
        sum_arm = store(x(sum_arm) + x(b.frame_arm(t, i)) * x(a));
    }
    const ext h = x(b.storey_height(i));
    const float vx = store(divide(6 * x(sum_x), h) + x(lc.shear_x(i)));
    if (!update_movement(vx, b.stiffness_x(i), tolerance, s.storey_ux(i), changed))
        return Movement::translation_x;
    const float vy = store(divide(6 * x(sum_y), h) + x(lc.shear_y(i)));
    if (!update_movement(vy, b.stiffness_y(i), tolerance, s.storey_uy(i), changed))
        return Movement::translation_y;
    const float w = store(divide(6 * x(sum_arm), h) + x(lc.storey_torque(i)));
    if (!update_movement(w, b.torsion_stiffness(i), tolerance, s.storey_rotation(i), changed))
        return Movement::rotation;
    for (long t = 1; t <= b.frames; ++t) {
        const float u = b.is_x_frame(t) ? s.storey_ux(i) : s.storey_uy(i);
        s.frame_drift(t, i) = store(x(b.frame_arm(t, i)) * x(s.storey_rotation(i)) + x(u));
    }
    return std::nullopt;
}

}  // namespace

RelaxationOutcome solve_relaxation(const Building& b, const LoadCase& lc, const Settings& settings,
                                   Solution& s) {
    using Result = RelaxationOutcome::Result;
    s.node_rotation.fill(0);
    s.frame_drift.fill(0);
    s.storey_ux.fill(0);
    s.storey_uy.fill(0);
    s.storey_rotation.fill(0);
    s.sweeps = 0;
    bool changed = true;
    while (changed) {
        telai::check_break();
        if (s.sweeps == settings.sweep_cap)
            return {.result = Result::no_convergence, .sweeps = s.sweeps};
        ++s.sweeps;
        changed = false;
        for (long i = 1; i <= b.storeys; ++i) {
            for (long t = 1; t <= b.frames; ++t)
                for (long j = 1; j <= b.frame_columns(t); ++j)
                    update_node(b, lc, settings.tolerance, s, t, j, i, changed);
            if (const auto missing = update_storey(b, lc, settings.tolerance, s, i, changed))
                return {.result = Result::missing_stiffness, .movement = *missing, .storey = i,
                        .sweeps = s.sweeps};
        }
    }
    return {.result = Result::converged, .sweeps = s.sweeps};
}

}  // namespace dulik
