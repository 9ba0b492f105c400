// DULIK's relaxation as it was before its sums went through double precision:
// every expression in extended precision, rounded to a float when stored. Kept as
// the reference the tests hold the relaxation to, bit for bit, and the benchmark
// times it against.
#include "extended_relaxation.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/errors.h"
#include "core/repeat_watch.h"

namespace dulik::extended {

using telai::divide;
using telai::ext;
using telai::store;
using telai::x;

namespace {

using Movement = RelaxationOutcome::Movement;
using Grid = telai::GridView<const float>;
using Line = telai::LineView<const float>;

// True when a stored value takes other bits than it had.
bool moves(float before, float after) { return std::bit_cast<std::uint32_t>(before) != std::bit_cast<std::uint32_t>(after); }

// One relaxation over the tables of the building, the load case and the solution,
// seen through views whose extents are checked once, when the sweep is set up:
// column entries 1..column_entries, frames 1..frames, storeys 0..storeys.
struct Sweep {
    const Building& b;
    const float tolerance;
    const Grid node_stiffness, column_stiffness, beam_stiffness, frame_arm, node_load;
    const Line storey_height, shear_x, shear_y, storey_torque, stiffness_x, stiffness_y, torsion_stiffness;
    const telai::GridView<float> phi, frame_drift;
    const telai::LineView<float> storey_ux, storey_uy, storey_rotation;
    bool changed = false;   // some equation was out of balance beyond the tolerance
    bool moved = false;     // some stored value took other bits

    Sweep(const Building& b, const LoadCase& lc, float tolerance, Solution& s)
        : b(b),
          tolerance(tolerance),
          node_stiffness(b.node_stiffness, b.column_entries, b.storeys),
          column_stiffness(b.column_stiffness, b.column_entries, b.storeys),
          beam_stiffness(b.beam_stiffness, b.column_entries, b.storeys),
          frame_arm(b.frame_arm, b.frames, b.storeys),
          node_load(lc.node_load, b.column_entries, b.storeys),
          storey_height(b.storey_height, b.storeys),
          shear_x(lc.shear_x, b.storeys),
          shear_y(lc.shear_y, b.storeys),
          storey_torque(lc.storey_torque, b.storeys),
          stiffness_x(b.stiffness_x, b.storeys),
          stiffness_y(b.stiffness_y, b.storeys),
          torsion_stiffness(b.torsion_stiffness, b.storeys),
          phi(s.node_rotation, b.column_entries, b.storeys),
          frame_drift(s.frame_drift, b.frames, b.storeys),
          storey_ux(s.storey_ux, b.storeys),
          storey_uy(s.storey_uy, b.storeys),
          storey_rotation(s.storey_rotation, b.storeys) {
        for (long t = 1; t <= b.frames; ++t)
            if (b.first_entry(t) < 1 || b.last_entry(t) > b.column_entries) telai::fatal_error("Subscript out of range");
    }

    // Node (k, i), column j of the c columns of frame t: 4 S phi = R, where R holds
    // the node load and the terms of the neighbouring rotations and of the drifts of
    // the storeys below and above the node.
    void update_node(long t, long k, long j, long c, long i) {
        const float sn = node_stiffness(k, i);
        if (sn == 0) return;
        const float kc = column_stiffness(k, i);
        float r = store(divide(6 * x(kc) * x(frame_drift(t, i)), x(storey_height(i))) + x(node_load(k, i)));
        if (i > 1) r = store(x(r) - 2 * x(kc) * x(phi(k, i - 1)));
        if (i < b.storeys) {
            const float ka = column_stiffness(k, i + 1);
            r = store(x(r) + divide(6 * x(ka) * x(frame_drift(t, i + 1)), x(storey_height(i + 1))) -
                      2 * x(ka) * x(phi(k, i + 1)));
        }
        if (j > 1) r = store(x(r) - 2 * x(beam_stiffness(k - 1, i)) * x(phi(k - 1, i)));
        if (j < c) r = store(x(r) - 2 * x(beam_stiffness(k, i)) * x(phi(k + 1, i)));
        // The node is kept while its out-of-balance moment is below the tolerance.
        float& rotation = phi(k, i);
        if (std::fabs(x(r) - 4 * x(sn) * x(rotation)) < x(tolerance)) return;
        const float updated = store(divide(x(r), 4 * x(sn)));
        moved = moved || moves(rotation, updated);
        rotation = updated;
        changed = true;
    }

    // One storey movement: 12 K u = V, updated only when the out-of-balance force or
    // torque exceeds the tolerance. False when it must move and has no stiffness.
    bool update_movement(float v, float stiffness, float& u) {
        if (!(std::fabs(x(v) - 12 * x(stiffness) * x(u)) > x(tolerance))) return true;
        if (stiffness == 0) return false;
        const float updated = store(divide(x(v), 12 * x(stiffness)));
        moved = moved || moves(u, updated);
        u = updated;
        changed = true;
        return true;
    }

    // Storey i: translations along x and y and rotation about the stiffness centre,
    // each equation by itself (the arms are measured from the centre), then the frame
    // drifts. Returns the movement left without stiffness, if any.
    std::optional<Movement> update_storey(long i) {
        float sum_x = 0, sum_y = 0, sum_arm = 0;
        for (long t = 1; t <= b.frames; ++t) {
            float a = 0;  // A(t) = sum K (phi top + phi bottom) over the frame's columns
            for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
                a = store(x(a) + x(column_stiffness(k, i)) * (x(phi(k, i)) + x(phi(k, i - 1))));
            if (b.is_x_frame(t))
                sum_x = store(x(sum_x) + x(a));
            else
                sum_y = store(x(sum_y) + x(a));
            sum_arm = store(x(sum_arm) + x(frame_arm(t, i)) * x(a));
        }
        const ext h = x(storey_height(i));
        const float vx = store(divide(6 * x(sum_x), h) + x(shear_x(i)));
        if (!update_movement(vx, stiffness_x(i), storey_ux(i))) return Movement::translation_x;
        const float vy = store(divide(6 * x(sum_y), h) + x(shear_y(i)));
        if (!update_movement(vy, stiffness_y(i), storey_uy(i))) return Movement::translation_y;
        const float w = store(divide(6 * x(sum_arm), h) + x(storey_torque(i)));
        if (!update_movement(w, torsion_stiffness(i), storey_rotation(i))) return Movement::rotation;
        for (long t = 1; t <= b.frames; ++t) {
            const float u = b.is_x_frame(t) ? storey_ux(i) : storey_uy(i);
            float& drift = frame_drift(t, i);
            const float updated = store(x(frame_arm(t, i)) * x(storey_rotation(i)) + x(u));
            moved = moved || moves(drift, updated);
            drift = updated;
        }
        return std::nullopt;
    }

    // Storey by storey from the bottom: every node of every frame, then the storey.
    std::optional<RelaxationOutcome> run() {
        changed = false;
        moved = false;
        for (long i = 1; i <= b.storeys; ++i) {
            for (long t = 1; t <= b.frames; ++t) {
                const long c = b.frame_columns(t), offset = b.frame_offset(t);
                for (long j = 1; j <= c; ++j) update_node(t, offset + j, j, c, i);
            }
            if (const auto missing = update_storey(i))
                return RelaxationOutcome{.result = RelaxationOutcome::Result::missing_stiffness,
                                         .movement = *missing, .storey = i};
        }
        return std::nullopt;
    }
};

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
    Sweep sweep(b, lc, settings.tolerance, s);
    telai::RepeatWatch watch;
    watch.watch_rows(s.node_rotation, b.column_entries);
    watch.watch_rows(s.frame_drift, b.frames);
    watch.watch_entries(s.storey_ux, b.storeys);
    watch.watch_entries(s.storey_uy, b.storeys);
    watch.watch_entries(s.storey_rotation, b.storeys);
    sweep.changed = true;
    while (sweep.changed) {
        telai::check_break();
        if (s.sweeps == settings.sweep_cap) return {.result = Result::no_convergence, .sweeps = s.sweeps};
        ++s.sweeps;
        if (auto missing = sweep.run()) {
            missing->sweeps = s.sweeps;
            return *missing;
        }
        if (!sweep.changed) break;
        // Out of balance somewhere, yet the sweep left every value as it was (or
        // brought them back to an earlier sweep's): the sweeps repeat from here on.
        const long period = sweep.moved ? watch.period_after_sweep() : 1;
        if (period != 0) return {.result = Result::values_repeat, .sweeps = s.sweeps, .period = period};
    }
    return {.result = Result::converged, .sweeps = s.sweeps};
}

}  // namespace dulik::extended
