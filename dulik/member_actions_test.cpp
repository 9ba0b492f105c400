// The member actions against statics: every beam, node and storey of a solved
// building in equilibrium.
#include "member_actions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solved_case.h"

namespace {

using dulik::Building;
using dulik::LoadCase;

const double tolerance = 0.0005;  // technical units: tm and t

// Checks on every member of a solved building.
void expect_equilibrium(const dulik_test::Solved& r) {
    const Building& b = *r.b;
    const LoadCase& lc = *r.lc;
    const dulik::MemberActions& a = *r.a;
    for (long i = 1; i <= b.storeys; ++i) {
        double shear_x = 0, shear_y = 0, scale = 0;
        for (long t = 1; t <= b.frames; ++t) {
            const long c = b.frame_columns(t);
            for (long j = 1; j <= c; ++j) {
                const long k = b.frame_offset(t) + j;
                // Spans: the shears differ by the whole load q L.
                if (j < c) {
                    const double ql = double(lc.beam_load(k, i)) * b.span_length(k);
                    EXPECT_NEAR(a.beam_shear_left(k, i) - a.beam_shear_right(k, i), ql, 1e-5 * (1 + std::fabs(ql)))
                        << "campata " << k << " piano " << i;
                }
                // Node: the member end moments balance the applied moment.
                double sum = -a.column_moment_top(k, i), size = std::fabs(a.column_moment_top(k, i));
                if (j < c) sum += a.beam_moment_left(k, i), size += std::fabs(a.beam_moment_left(k, i));
                if (j > 1)
                    sum -= a.beam_moment_right(k - 1, i), size += std::fabs(a.beam_moment_right(k - 1, i));
                if (i < b.storeys)
                    sum += a.column_moment_bottom(k, i + 1), size += std::fabs(a.column_moment_bottom(k, i + 1));
                EXPECT_NEAR(sum, lc.node_moment(k, i), tolerance + 1e-6 * size)
                    << "nodo " << k << " piano " << i;
                (b.is_x_frame(t) ? shear_x : shear_y) += a.column_shear(k, i);
                scale += std::fabs(a.column_shear(k, i));
            }
        }
        // Storey: the column shears of each direction carry the storey shear.
        EXPECT_NEAR(shear_x, lc.shear_x(i), tolerance + 1e-6 * scale) << "piano " << i;
        EXPECT_NEAR(shear_y, lc.shear_y(i), tolerance + 1e-6 * scale) << "piano " << i;
    }
}

TEST(DulikMemberActions, BeamsNodesAndStoreysAreInEquilibrium) {
    const std::string five = dulik_test::example("cinque_piani_eccentrico.dat");
    const std::string two = dulik_test::example("simmetrico_due_piani.dat");
    for (long n : {1, 2}) {
        expect_equilibrium(dulik_test::solve_case(five, n));
        expect_equilibrium(dulik_test::solve_case(two, n));
    }
}

}  // namespace
