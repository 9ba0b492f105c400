#include "relaxation.h"

#include <cmath>
#include <string>

#include "console.h"
#include "run.h"

namespace dulik {

using telai::divide;
using telai::ext;
using telai::store;
using telai::x;

namespace {

// A storey movement that an unbalanced force or torque would need, with no
// stiffness to resist it: the building has no solution for this load case.
[[noreturn]] void missing_stiffness(const LoadCase& lc, long i, const std::string& what) {
    telai::print_line(telai::console(), "RIGIDEZZA " + what + " NULLA NEL PIANO " +
                                            std::to_string(i) + " (CASO DI CARICO " +
                                            std::to_string(lc.number) + ")");
    telai::data_error_stop("caso di carico " + std::to_string(lc.number));
}

// Node (k, i), column j of the c columns of frame t: 4 S phi = R, where R holds the
// node load and the terms of the neighbouring rotations and of the drifts of the
// storeys below and above the node.
void update_node(const Building& b, const LoadCase& lc, Solution& s, long t, long j, long i,
                 bool& changed) {
    const long c = b.frame_columns(t);
    const long k = b.frame_offset(t) + j;
    const float sn = b.node_stiffness(k, i);
    if (sn == 0) return;
    auto& phi = s.node_rotation;
    const float kc = b.column_stiffness(k, i);
    float r = store(6 * x(kc) * x(s.frame_drift(t, i)) / x(b.storey_height(i)) +
                    x(lc.node_load(k, i)));
    if (i > 1) r = store(x(r) - 2 * x(kc) * x(phi(k, i - 1)));
    if (i < b.storeys) {
        const float ka = b.column_stiffness(k, i + 1);
        r = store(x(r) + 6 * x(ka) * x(s.frame_drift(t, i + 1)) / x(b.storey_height(i + 1)) -
                  2 * x(ka) * x(phi(k, i + 1)));
    }
    if (j > 1) r = store(x(r) - 2 * x(b.beam_stiffness(k - 1, i)) * x(phi(k - 1, i)));
    if (j < c) r = store(x(r) - 2 * x(b.beam_stiffness(k, i)) * x(phi(k + 1, i)));
    // The node is kept while its out-of-balance moment is below the tolerance.
    if (std::fabs(x(r) - 4 * x(sn) * x(phi(k, i))) < x(settings().tolerance)) return;
    phi(k, i) = store(x(r) / (4 * x(sn)));
    changed = true;
}

// One storey movement: 12 K u = V, updated only when the out-of-balance force or
// torque exceeds the tolerance.
void update_movement(float v, float stiffness, float& u, const LoadCase& lc, long i,
                     const char* what, bool& changed) {
    if (!(std::fabs(x(v) - 12 * x(stiffness) * x(u)) > x(settings().tolerance))) return;
    if (stiffness == 0) missing_stiffness(lc, i, what);
    u = store(x(v) / (12 * x(stiffness)));
    changed = true;
}

// Storey i: translations along x and y and rotation about the stiffness centre, each
// equation by itself (the arms are measured from the centre), then the frame drifts.
void update_storey(const Building& b, const LoadCase& lc, Solution& s, long i, bool& changed) {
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
    const float vx = store(6 * x(sum_x) / h + x(lc.shear_x(i)));
    update_movement(vx, b.stiffness_x(i), s.storey_ux(i), lc, i,
                    "ALLA TRASLAZIONE IN DIREZIONE X", changed);
    const float vy = store(6 * x(sum_y) / h + x(lc.shear_y(i)));
    update_movement(vy, b.stiffness_y(i), s.storey_uy(i), lc, i,
                    "ALLA TRASLAZIONE IN DIREZIONE Y", changed);
    const float w = store(6 * x(sum_arm) / h + x(lc.storey_torque(i)));
    update_movement(w, b.torsion_stiffness(i), s.storey_rotation(i), lc, i, "TORSIONALE",
                    changed);
    for (long t = 1; t <= b.frames; ++t) {
        const float u = b.is_x_frame(t) ? s.storey_ux(i) : s.storey_uy(i);
        s.frame_drift(t, i) = store(x(b.frame_arm(t, i)) * x(s.storey_rotation(i)) + x(u));
    }
}

}  // namespace

void solve_relaxation(const Building& b, const LoadCase& lc, Solution& s, long sweep_cap) {
    s.node_rotation.fill(0);
    s.frame_drift.fill(0);
    s.storey_ux.fill(0);
    s.storey_uy.fill(0);
    s.storey_rotation.fill(0);
    s.sweeps = 0;
    bool changed = true;
    while (changed) {
        telai::check_break();
        if (s.sweeps == sweep_cap) {
            telai::print_line(telai::console(),
                              "NESSUNA CONVERGENZA DOPO " + std::to_string(sweep_cap) +
                                  " CICLI DI ITERAZIONE (CASO DI CARICO " +
                                  std::to_string(lc.number) + ")");
            telai::data_error_stop("caso di carico " + std::to_string(lc.number));
        }
        ++s.sweeps;
        changed = false;
        for (long i = 1; i <= b.storeys; ++i) {
            for (long t = 1; t <= b.frames; ++t)
                for (long j = 1; j <= b.frame_columns(t); ++j) update_node(b, lc, s, t, j, i, changed);
            update_storey(b, lc, s, i, changed);
        }
    }
}

void compute_member_actions(const Building& b, const LoadCase& lc, Solution& s) {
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
                s.beam_moment_left(k, i) =
                    store((4 * x(phi(k, i)) + 2 * x(phi(k + 1, i))) * x(kb) - x(f));
                s.beam_moment_right(k, i) =
                    store(-((2 * x(phi(k, i)) + 4 * x(phi(k + 1, i))) * x(kb) + x(f)));
            }
            const float drift = s.frame_drift(t, i);
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) {
                const float kc = b.column_stiffness(k, i);
                const ext pb = x(phi(k, i - 1));
                s.column_moment_top(k, i) =
                    store(-(4 * x(phi(k, i)) + 2 * pb - 6 * x(drift) / h) * x(kc));
                s.column_moment_bottom(k, i) =
                    store((2 * x(phi(k, i)) + 4 * pb - 6 * x(drift) / h) * x(kc));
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
                    store(divide(x(s.beam_moment_right(k, i)) - x(s.beam_moment_left(k, i)), l));
                s.beam_shear_left(k, i) = store(x(d) + x(g));
                s.beam_shear_right(k, i) = store(x(d) - x(g));
            }
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
                s.column_shear(k, i) = store(
                    divide(x(s.column_moment_top(k, i)) - x(s.column_moment_bottom(k, i)), h));
        }
    }
    // Axial forces from the shears of the frame's own beams, summed from the top.
    for (long i = b.storeys; i >= 1; --i) {
        for (long t = 1; t <= b.frames; ++t) {
            const long c = b.frame_columns(t);
            for (long j = 1; j <= c; ++j) {
                const long k = b.frame_offset(t) + j;
                float n = 0;
                if (j > 1) n = store(x(n) + x(s.beam_shear_right(k - 1, i)));
                if (j < c) n = store(x(n) - x(s.beam_shear_left(k, i)));
                if (i < b.storeys) n = store(x(n) + x(s.column_axial(k, i + 1)));
                s.column_axial(k, i) = n;
            }
        }
    }
    // Floor displacements: the drifts of the storeys below summed.
    for (long i = 2; i <= b.storeys; ++i)
        for (long t = 1; t <= b.frames; ++t)
            s.frame_drift(t, i) = store(x(s.frame_drift(t, i)) + x(s.frame_drift(t, i - 1)));
}

}  // namespace dulik
