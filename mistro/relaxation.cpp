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
#include "relaxation.h"

#include <cmath>

#include "errors.h"

namespace mistro {

using telai::divide;
using telai::ext;
using telai::store;
using telai::x;

namespace {

struct Sweep {
    const FrameData& frame;
    const MemberTerms& terms;
    const LoadTerms& load_terms;
    const Settings& settings;
    Solution& solution;
    bool changed = false;

    float phi(long i, long j) const { return solution.node_rotation(i, j); }

    // Right-hand side of the node equation with the current rotations and drifts.
    float node_right_side(long i, long j) const {
        const long nc = frame.column_count;
        const long ns = frame.storey_count;
        const auto& kc = terms.column_stiffness;
        const auto& kb = terms.beam_stiffness;
        const auto& d = solution.storey_drift;
        ext s = x(load_terms.node_load(i, j));
        s += divide(6 * x(kc(i, j)) * x(d(j)), x(frame.column_height(i, j)));
        if (j > 1) s -= 2 * x(kc(i, j)) * x(phi(i, j - 1));
        if (j < ns) {
            s += divide(6 * x(kc(i, j + 1)) * x(d(j + 1)), x(frame.column_height(i, j + 1)));
            s -= 2 * x(kc(i, j + 1)) * x(phi(i, j + 1));
        }
        if (i > 1) s -= 2 * x(kb(i - 1, j)) * x(phi(i - 1, j));
        if (i < nc) s -= 2 * x(kb(i, j)) * x(phi(i + 1, j));
        return store(s);
    }

    // A node residual equal to the tolerance still updates.
    void update_node(long i, long j) {
        const float k = terms.node_stiffness_sum(i, j);
        if (k == 0.0f) return;  // every member at the node has zero inertia
        const float s = node_right_side(i, j);
        float& rotation = solution.node_rotation(i, j);
        if (std::fabs(x(s) - 4 * x(k) * x(rotation)) < x(settings.tolerance)) return;
        rotation = store(divide(x(s), 4 * x(k)));
        changed = true;
    }

    // A storey residual equal to the tolerance does not update. False when the
    // storey must move but has no lateral stiffness.
    bool update_storey(long j) {
        float sum = 0.0f;
        for (long i = 1; i <= frame.column_count; ++i) {
            ext below = j > 1 ? x(phi(i, j - 1)) : 0;
            sum = store(x(sum) + divide(x(terms.column_stiffness(i, j)) * (x(phi(i, j)) + below),
                                        x(frame.column_height(i, j))));
        }
        const float s = store(x(load_terms.storey_shear(j)) + 6 * x(sum));
        const float lateral = terms.storey_lateral_sum(j);
        float& drift = solution.storey_drift(j);
        if (!(std::fabs(x(s) - 12 * x(lateral) * x(drift)) > x(settings.tolerance))) return true;
        if (lateral == 0.0f) return false;
        drift = store(divide(x(s), 12 * x(lateral)));
        changed = true;
        return true;
    }

    // One sweep; the storey without lateral stiffness that cut it short, or 0.
    long run() {
        changed = false;
        for (long j = 1; j <= frame.storey_count; ++j) {
            for (long i = 1; i <= frame.column_count; ++i) update_node(i, j);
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
    Sweep sweep{frame, terms, load_terms, settings, solution};
    do {
        if (solution.sweeps == settings.sweep_cap) return {.kind = RelaxationOutcome::sweep_cap};
        telai::check_break();
        if (const long j = sweep.run(); j != 0)
            return {.kind = RelaxationOutcome::zero_lateral_stiffness, .storey = j};
        solution.sweeps += 1;
    } while (sweep.changed);
    return {.kind = RelaxationOutcome::converged};
}

}  // namespace mistro
