// MISTRO's relaxation as it was before its sums went through double precision:
// every expression in extended precision, rounded to a float when stored. Kept as
// the reference the tests hold the relaxation to, bit for bit, and the benchmark
// times it against.
//
// Gauss-Seidel relaxation of the slope-deflection equations of one load case:
// one rotation per node, one drift per storey (rigid floors), the base fixed.
//
// Node (i, j), with k the column stiffness, kb the beam stiffness, h the height,
// phi the rotations and d the drifts:
//   4 node_stiffness_sum phi(i,j) = node_load + 6 k(i,j) d(j)/h(i,j) - 2 k(i,j) phi(i,j-1)
//       + 6 k(i,j+1) d(j+1)/h(i,j+1) - 2 k(i,j+1) phi(i,j+1)
//       - 2 kb(i-1,j) phi(i-1,j) - 2 kb(i,j) phi(i+1,j)
// Storey j:
//   12 storey_lateral_sum d(j) = storey_shear + 6 sum_i k(i,j) (phi(i,j) + phi(i,j-1)) / h(i,j)
//
// A sweep goes floor by floor from the bottom, left to right along the floor and
// then the storey drift, always with the newest values; it is repeated until a
// whole sweep changes nothing. The end point depends on that order and on every
// rounding, so each quantity is stored exactly where the method stores it.
#include "extended_relaxation.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/repeat_watch.h"

namespace mistro::extended {

using telai::divide;
using telai::ext;
using telai::store;
using telai::x;

namespace {

using Grid = telai::GridView<const float>;

// True when a stored value takes other bits than it had.
bool moves(float before, float after) { return std::bit_cast<std::uint32_t>(before) != std::bit_cast<std::uint32_t>(after); }

// One relaxation over the frame's tables, seen through views whose extents are
// checked once, when the sweep is set up: columns 1..nc, storeys 0..ns.
struct Sweep {
    const long nc, ns;
    const float tolerance;
    const Grid kc, kb, height, node_stiffness_sum, node_load;
    const telai::LineView<const float> storey_shear, storey_lateral_sum;
    const telai::GridView<float> phi;
    const telai::LineView<float> d;
    bool changed = false;   // some equation was out of balance beyond the tolerance
    bool moved = false;     // some stored value took other bits

    Sweep(const FrameData& frame, const MemberTerms& terms, const LoadTerms& load_terms, const Settings& settings,
          Solution& solution)
        : nc(frame.column_count),
          ns(frame.storey_count),
          tolerance(settings.tolerance),
          kc(terms.column_stiffness, nc, ns),
          kb(terms.beam_stiffness, nc, ns),
          height(frame.column_height, nc, ns),
          node_stiffness_sum(terms.node_stiffness_sum, nc, ns),
          node_load(load_terms.node_load, nc, ns),
          storey_shear(load_terms.storey_shear, ns),
          storey_lateral_sum(terms.storey_lateral_sum, ns),
          phi(solution.node_rotation, nc, ns),
          d(solution.storey_drift, ns) {}

    // Right-hand side of the node equation with the current rotations and drifts.
    float node_right_side(long i, long j) const {
        ext s = x(node_load(i, j));
        s += divide(6 * x(kc(i, j)) * x(d(j)), x(height(i, j)));
        if (j > 1) s -= 2 * x(kc(i, j)) * x(phi(i, j - 1));
        if (j < ns) {
            s += divide(6 * x(kc(i, j + 1)) * x(d(j + 1)), x(height(i, j + 1)));
            s -= 2 * x(kc(i, j + 1)) * x(phi(i, j + 1));
        }
        if (i > 1) s -= 2 * x(kb(i - 1, j)) * x(phi(i - 1, j));
        if (i < nc) s -= 2 * x(kb(i, j)) * x(phi(i + 1, j));
        return store(s);
    }

    // A node residual equal to the tolerance still updates.
    void update_node(long i, long j) {
        const float k = node_stiffness_sum(i, j);
        if (k == 0.0f) return;  // every member at the node has zero inertia
        const float s = node_right_side(i, j);
        float& rotation = phi(i, j);
        if (std::fabs(x(s) - 4 * x(k) * x(rotation)) < x(tolerance)) return;
        const float updated = store(divide(x(s), 4 * x(k)));
        moved = moved || moves(rotation, updated);
        rotation = updated;
        changed = true;
    }

    // A storey residual equal to the tolerance does not update. False when the
    // storey must move but has no lateral stiffness.
    bool update_storey(long j) {
        float sum = 0.0f;
        for (long i = 1; i <= nc; ++i) {
            ext below = j > 1 ? x(phi(i, j - 1)) : 0;
            sum = store(x(sum) + divide(x(kc(i, j)) * (x(phi(i, j)) + below), x(height(i, j))));
        }
        const float s = store(x(storey_shear(j)) + 6 * x(sum));
        const float lateral = storey_lateral_sum(j);
        float& drift = d(j);
        if (!(std::fabs(x(s) - 12 * x(lateral) * x(drift)) > x(tolerance))) return true;
        if (lateral == 0.0f) return false;
        const float updated = store(divide(x(s), 12 * x(lateral)));
        moved = moved || moves(drift, updated);
        drift = updated;
        changed = true;
        return true;
    }

    // One sweep; the storey without lateral stiffness that cut it short, or 0.
    long run() {
        changed = false;
        moved = false;
        for (long j = 1; j <= ns; ++j) {
            for (long i = 1; i <= nc; ++i) update_node(i, j);
            if (!update_storey(j)) return j;
        }
        return 0;
    }
};

}  // namespace

RelaxationOutcome relax_load_case(const FrameData& frame, const MemberTerms& terms, const LoadTerms& load_terms,
                                  const Settings& settings, Solution& solution) {
    solution.node_rotation.fill(0.0f);
    solution.storey_drift.fill(0.0f);
    solution.sweeps = 0;
    Sweep sweep(frame, terms, load_terms, settings, solution);
    telai::RepeatWatch watch;
    watch.watch_rows(solution.node_rotation, frame.column_count);
    watch.watch_entries(solution.storey_drift, frame.storey_count);
    do {
        if (solution.sweeps == settings.sweep_cap) return {.kind = RelaxationOutcome::sweep_cap};
        telai::check_break();
        if (const long j = sweep.run(); j != 0)
            return {.kind = RelaxationOutcome::zero_lateral_stiffness, .storey = j};
        solution.sweeps += 1;
        if (!sweep.changed) break;
        // Out of balance somewhere, yet the sweep left every value as it was (or
        // brought them back to an earlier sweep's): the sweeps repeat from here on.
        const long period = sweep.moved ? watch.period_after_sweep() : 1;
        if (period != 0) return {.kind = RelaxationOutcome::values_repeat, .period = period};
    } while (sweep.changed);
    return {.kind = RelaxationOutcome::converged};
}

}  // namespace mistro::extended
