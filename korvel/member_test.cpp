#include <gtest/gtest.h>

#include <cmath>

#include "member.h"

namespace {

using korvel::Frame;
using korvel::MemberData;

// One member from (0, 0) to (x2, y2), E = 3e6 t/m2, rectangular b x h.
Frame one_member(float x2, float y2, float b, float h) {
    Frame f;
    f.node_count = 2;
    f.member_count = 1;
    f.node_x(2) = x2;
    f.node_y(2) = y2;
    f.start(1) = 1;
    f.end(1) = 2;
    f.e = 3.0e6f;
    f.area(1) = b * h;
    f.inertia(1) = b * h * h * h / 12.0f;
    return f;
}

MemberData stiffness_of(const Frame& f, bool shear) {
    korvel::Equations eqs;
    MemberData md = korvel::member_geometry(f, eqs, 1);
    korvel::member_stiffness(f, shear, 1, md);
    return md;
}

TEST(KorvelMemberStiffness, ShearDeformationBarelyChangesASlenderMember) {
    Frame f = one_member(10.0f, 0.0f, 0.3f, 0.5f);
    MemberData plain = stiffness_of(f, false), shear = stiffness_of(f, true);
    const double ei_l = 3.0e6 * f.inertia(1) / 10.0;
    const double psi = 8.0 * f.inertia(1) / (f.area(1) * 100.0);
    EXPECT_NEAR(plain.k(1, 1), 4 * ei_l, 4 * ei_l * 1e-6);
    EXPECT_NEAR(plain.k(1, 2), 2 * ei_l, 2 * ei_l * 1e-6);
    EXPECT_NEAR(shear.k(1, 1), 4 * ei_l * (1 + psi) / (1 + 4 * psi), 4 * ei_l * 1e-6);
    EXPECT_NEAR(shear.k(1, 2), 2 * ei_l * (1 - 2 * psi) / (1 + 4 * psi), 2 * ei_l * 1e-6);
    EXPECT_LT(shear.k(1, 1), plain.k(1, 1));
    EXPECT_GT(shear.k(1, 1), 0.99f * plain.k(1, 1));
    EXPECT_EQ(shear.k(3, 3), plain.k(3, 3));   // the axial term has no shear part
}

TEST(KorvelMemberStiffness, DeepShortMemberHasANegativeCrossTerm) {
    Frame f = one_member(1.0f, 0.0f, 0.3f, 2.0f);   // psi = 8 I / (A L^2) = 2.67 > 0.5
    EXPECT_LT(stiffness_of(f, true).k(1, 2), 0.0f);
    EXPECT_GT(stiffness_of(f, false).k(1, 2), 0.0f);
}

// S of an inclined member is symmetric and gives no end forces for a rigid
// movement: a translation, or a rotation about the start node.
TEST(KorvelMemberStiffness, RigidMovementsOfAnInclinedMemberCostNoForce) {
    Frame f = one_member(4.0f, 3.0f, 0.3f, 0.5f);
    for (bool shear : {false, true}) {
        MemberData md = stiffness_of(f, shear);
        EXPECT_FLOAT_EQ(md.c, 0.8f);
        EXPECT_FLOAT_EQ(md.s, 0.6f);
        const double moves[3][7] = {{0, 1, 0, 0, 1, 0, 0},
                                    {0, 0, 1, 0, 0, 1, 0},
                                    {0, 0, 0, 1, -3, 4, 1}};   // rotation 1 about node 1
        double scale = 0;
        for (int i = 1; i <= 6; ++i) scale = std::fmax(scale, std::fabs(md.s_global(i, i)));
        for (const auto& d : moves)
            for (int i = 1; i <= 6; ++i) {
                double force = 0;
                for (int k = 1; k <= 6; ++k) force += md.s_global(i, k) * d[k];
                EXPECT_NEAR(force, 0.0, scale * 1e-6) << "shear " << shear << " row " << i;
            }
        for (int i = 1; i <= 6; ++i)
            for (int k = 1; k <= 6; ++k)
                EXPECT_NEAR(md.s_global(i, k), md.s_global(k, i), scale * 1e-7);
    }
}

TEST(KorvelFixedEndForces, UpwardLoadOnAHorizontalMember) {
    Frame f = one_member(6.0f, 0.0f, 0.3f, 0.5f);
    korvel::Equations eqs;
    MemberData md = korvel::member_geometry(f, eqs, 1);
    auto g = korvel::fixed_end_forces(md, 0.0f, 1.0f);   // pt = 1
    const float expected[7] = {0, 0, -3, -3, 0, -3, 3};  // (0, -L/2, -L^2/12, 0, -L/2, +L^2/12)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(g[static_cast<std::size_t>(k)], expected[k]) << k;
}

TEST(KorvelFixedEndForces, LoadPerMetreOfAnInclinedMemberBalancesItsResultant) {
    Frame f = one_member(4.0f, 3.0f, 0.3f, 0.5f);   // L = 5
    korvel::Equations eqs;
    MemberData md = korvel::member_geometry(f, eqs, 1);
    auto g = korvel::fixed_end_forces(md, 1.0f, -2.0f);
    EXPECT_NEAR(g[1] + g[4], -5.0, 1e-5);    // the ends hold -px L
    EXPECT_NEAR(g[2] + g[5], 10.0, 1e-5);    // and -py L
    // Moment about the start node: end moments plus the end force at (4, 3).
    EXPECT_NEAR(g[3] + g[6] + 4 * g[5] - 3 * g[4], -(2.0 * -10.0 - 1.5 * 5.0), 1e-4);
}

}  // namespace
