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
// rounding, so each quantity is stored exactly where the method stores it, as the
// extended expression gives it: worked out in double where that provably gives
// the same float (core/double_path.h), in extended precision where it might not.
#include "relaxation.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/double_path.h"
#include "core/errors.h"
#include "core/repeat_watch.h"

namespace mistro {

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

    // Right-hand side of the node equation with the current rotations and drifts,
    // worked out in double beside the magnitudes of its terms, and again in
    // extended precision when the double sum cannot vouch for its float (next to a
    // midpoint, or a zero height that must stop the run as the extended division).
    // The bound on the double sum holds in any order of its terms, so the term of
    // the node on the left, updated just before, comes last: the rest of the sum
    // does not wait for it.
    float node_right_side(long i, long j) const {
        const bool above = j < ns;
        if (height(i, j) == 0.0f || (above && height(i, j + 1) == 0.0f)) [[unlikely]]
            return node_right_side_extended(i, j);
        double s = node_load(i, j), magnitudes = std::fabs(s);
        auto add = [&](double term) {
            s += term;
            magnitudes += std::fabs(term);
        };
        add(6.0 * kc(i, j) * d(j) / height(i, j));
        if (j > 1) add(-2.0 * kc(i, j) * phi(i, j - 1));
        if (above) {
            add(6.0 * kc(i, j + 1) * d(j + 1) / height(i, j + 1));
            add(-2.0 * kc(i, j + 1) * phi(i, j + 1));
        }
        if (i < nc) add(-2.0 * kb(i, j) * phi(i + 1, j));
        if (i > 1) add(-2.0 * kb(i - 1, j) * phi(i - 1, j));
        float stored;
        if (telai::rounds_within(s, magnitudes, stored)) [[likely]]
            return stored;
        return node_right_side_extended(i, j);
    }

    [[gnu::cold, gnu::noinline]] float node_right_side_extended(long i, long j) const {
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
        if (telai::below_tolerance(s, 4.0 * k * rotation, tolerance)) return;   // 4 k phi exact in double
        const float updated = telai::store_quotient_by_scaled(s, k, 4.0f);
        moved = moved || moves(rotation, updated);
        rotation = updated;
        changed = true;
    }

    // A storey residual equal to the tolerance does not update. False when the
    // storey must move but has no lateral stiffness.
    bool update_storey(long j) {
        float sum = 0.0f;
        for (long i = 1; i <= nc; ++i) sum = storey_sum_term(sum, i, j);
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

    // sum + k (phi + phi below) / h stored, as storey_sum_term_extended gives it.
    float storey_sum_term(float sum, long i, long j) const {
        if (height(i, j) == 0.0f) [[unlikely]] return storey_sum_term_extended(sum, i, j);
        const double below = j > 1 ? phi(i, j - 1) : 0.0;
        const double term = kc(i, j) * (phi(i, j) + below) / height(i, j);
        float stored;
        if (telai::rounds_within(sum + term, std::fabs(sum) + std::fabs(term), stored))
            [[likely]]
            return stored;
        return storey_sum_term_extended(sum, i, j);
    }

    [[gnu::cold, gnu::noinline]] float storey_sum_term_extended(float sum, long i, long j) const {
        ext below = j > 1 ? x(phi(i, j - 1)) : 0;
        return store(x(sum) + divide(x(kc(i, j)) * (x(phi(i, j)) + below), x(height(i, j))));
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

}  // namespace mistro
