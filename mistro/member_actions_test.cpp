// Member actions against closed forms, equilibrium and symmetry.
#include "member_actions.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

using mistro::FrameData;
using mistro::MemberActions;
using mistro::testing::make;
using mistro::testing::Model;

// Very stiff columns hold the beam ends almost fixed: M = -qL^2/12 at both ends.
TEST(MistroMemberActions, FixedEndedBeamHasEndMomentsQL2Over12AndShearsQLOver2) {
    auto m = make(1, {6.0f}, 3.0f, {{0.2f, 0.4f}, {3.0f, 3.0f}});
    const float q = 4.0f, l = 6.0f;
    m->load.beam_load(1, 1) = q;
    m->solve_and_act();
    const float f = q * l * l / 12;  // 12 tm
    EXPECT_NEAR(m->actions.beam_moment_left(1, 1), -f, 0.01f * f);
    EXPECT_NEAR(m->actions.beam_moment_right(1, 1), -f, 0.01f * f);
    EXPECT_NEAR(m->actions.beam_shear_left(1, 1), q * l / 2, 0.01f);
    EXPECT_NEAR(m->actions.beam_shear_right(1, 1), -q * l / 2, 0.01f);
    EXPECT_NEAR(m->actions.column_axial_force(1, 1), -q * l / 2, 0.01f);
    EXPECT_NEAR(m->actions.column_axial_force(2, 1), -q * l / 2, 0.01f);
}

// A beam of zero inertia between two frames keeps only its fixed-end moments.
TEST(MistroMemberActions, ZeroInertiaBeamCarriesOnlyTheFixedEndMoments) {
    auto m = make(1, {5.0f, 6.0f, 5.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}, {0.0f, 0.0f}});
    m->frame.beam_section(2, 1) = 3.0f;
    m->load.beam_load(2, 1) = 2.0f;
    m->load.floor_force(1) = 10.0f;
    m->solve_and_act();
    EXPECT_FLOAT_EQ(m->actions.beam_moment_left(2, 1), -6.0f);
    EXPECT_FLOAT_EQ(m->actions.beam_moment_right(2, 1), -6.0f);
    // Both frames still move with the one rigid floor.
    EXPECT_GT(m->solution.storey_drift(1), 0.0f);
}

// The rotation at each node balances the end moments of its members and the
// applied moment; the column shears of each storey balance the storey shear.
void expect_equilibrium(const Model& m, double tol) {
    const FrameData& f = m.frame;
    const MemberActions& a = m.actions;
    for (long j = 1; j <= f.storey_count; ++j) {
        for (long i = 1; i <= f.column_count; ++i) {
            // Clockwise end moments on the members meeting at the node.
            double sum = -a.column_moment_top(i, j);
            if (j < f.storey_count) sum += a.column_moment_bottom(i, j + 1);
            if (i < f.column_count) sum += a.beam_moment_left(i, j);
            if (i > 1) sum -= a.beam_moment_right(i - 1, j);
            EXPECT_NEAR(sum, m.load.node_moment(i, j), tol) << "nodo " << i << " " << j;
        }
        double shear = 0, applied = 0;
        for (long i = 1; i <= f.column_count; ++i) shear += a.column_shear(i, j);
        for (long k = j; k <= f.storey_count; ++k) applied += m.load.floor_force(k);
        EXPECT_NEAR(shear, applied, tol) << "piano " << j;
    }
    // Vertical equilibrium: the base axial forces carry every beam load.
    double base = 0, total = 0;
    for (long i = 1; i <= f.column_count; ++i) base += a.column_axial_force(i, 1);
    for (long j = 1; j <= f.storey_count; ++j)
        for (long i = 1; i <= f.span_count(); ++i) total += m.load.beam_load(i, j) * f.span_length(i);
    EXPECT_NEAR(-base, total, 0.01);
}

TEST(MistroMemberActions, EveryNodeAndStoreyIsInEquilibrium) {
    auto m = mistro::testing::three_bay_four_storeys();
    m->solve_and_act();
    expect_equilibrium(*m, 0.003);
}

TEST(MistroMemberActions, SymmetricFrameUnderSymmetricLoadsGivesMirroredActions) {
    auto m = make(3, {5.0f, 4.0f, 5.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}});
    for (long j = 1; j <= 3; ++j) {
        m->load.beam_load(1, j) = m->load.beam_load(3, j) = 4.0f;
        m->load.beam_load(2, j) = 3.0f;
    }
    m->solve_and_act();
    const MemberActions& a = m->actions;
    for (long j = 1; j <= 3; ++j) {
        EXPECT_NEAR(a.floor_displacement(j), 0.0, 1e-5);
        EXPECT_NEAR(m->phi(1, j), -m->phi(4, j), 1e-6);
        EXPECT_NEAR(m->phi(2, j), -m->phi(3, j), 1e-6);
        EXPECT_NEAR(a.beam_moment_left(1, j), a.beam_moment_right(3, j), 0.005);
        EXPECT_NEAR(a.beam_moment_left(2, j), a.beam_moment_right(2, j), 0.005);
        EXPECT_NEAR(a.beam_shear_left(2, j), 6.0, 0.005);
        EXPECT_NEAR(a.column_axial_force(1, j), a.column_axial_force(4, j), 0.005);
        EXPECT_NEAR(a.column_moment_top(1, j), -a.column_moment_top(4, j), 0.005);
    }
    expect_equilibrium(*m, 0.003);
}

}  // namespace
