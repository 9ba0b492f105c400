// Storey shear, stiffness centre and frame shares, checked against hand
// calculation and against the equilibrium of the floor.
#include <gtest/gtest.h>

#include <vector>

#include "distribution.h"
#include "input.h"

namespace quarne {
namespace {

// Frames parallel to x at the ordinates `ys` with stiffnesses `kx`, frames
// parallel to y at the abscissas `xs` with stiffnesses `ky`.
Building building(const std::vector<float>& ys, const std::vector<float>& kx,
                  const std::vector<float>& xs, const std::vector<float>& ky) {
    Building b;
    b.frame_count_x = static_cast<long>(ys.size());
    b.frame_count_y = static_cast<long>(xs.size());
    ExtentSearch ex, ey;
    for (long i = 1; i <= b.frame_count_x; ++i) {
        b.frame_ordinate(i) = ys[i - 1];
        b.frame_stiffness_x(i) = kx[i - 1];
        ex.see(ys[i - 1]);
    }
    for (long j = 1; j <= b.frame_count_y; ++j) {
        b.frame_abscissa(j) = xs[j - 1];
        b.frame_stiffness_y(j) = ky[j - 1];
        ey.see(xs[j - 1]);
    }
    b.extent_x_frames = ex.extent();
    b.extent_y_frames = ey.extent();
    return b;
}

// Plan 20 m × 10 m: x frames at y = 0 and 10, y frames at x = 0 and 20, all of
// stiffness 100. Stiffness centre (10, 5); Ix = 2·100·5² = 5000,
// Iy = 2·100·10² = 20000, J = 25000.
Building symmetric() { return building({0, 10}, {100, 100}, {0, 20}, {100, 100}); }

Shear top_storey_shear(float F, float px, float py) {
    Shear q;
    add_storey_force(q, StoreyLoad{F, px, py});
    return q;
}

TEST(QuarneSymmetricBuilding, ForceAtTheStiffnessCentreGivesNoTorsion) {
    const Building b = symmetric();
    const Shear q = top_storey_shear(50, 10, 5);
    const StoreyFigures f = storey_figures(b, q);
    EXPECT_EQ(f.centre_x, 10.0f);
    EXPECT_EQ(f.centre_y, 5.0f);
    EXPECT_EQ(f.stiffness_sum_x, 200.0f);
    EXPECT_EQ(f.stiffness_sum_y, 200.0f);
    EXPECT_EQ(f.torsion_stiffness, 25000.0f);
    EXPECT_FLOAT_EQ(f.gyration_x, 11.180340f);   // √(25000 / 200)
    EXPECT_EQ(f.eccentricity_x, 0.0f);
    EXPECT_EQ(f.eccentricity_y, 0.0f);

    const ShearCase along_x = shear_along_x(q, f);
    EXPECT_EQ(along_x.torque, 0.0f);
    for (long i = 1; i <= 2; ++i) {
        const FrameShare s = x_frame_share(b, f, along_x, i);
        EXPECT_EQ(s.translational_share, 25.0f);
        EXPECT_EQ(s.torsional_share, 0.0f);
        EXPECT_EQ(s.total, 25.0f);
        const FrameShare t = y_frame_share(b, f, along_x, i);
        EXPECT_EQ(t.total, 0.0f);
    }
    const ShearCase along_y = shear_along_y(q, f);
    EXPECT_EQ(along_y.torque, 0.0f);
    for (long j = 1; j <= 2; ++j) {
        EXPECT_EQ(y_frame_share(b, f, along_y, j).total, 25.0f);
        EXPECT_EQ(x_frame_share(b, f, along_y, j).total, 0.0f);
    }
}

TEST(QuarneSymmetricBuilding, ForceMovedOneMetreAlongYTwistsTheFloor) {
    const Building b = symmetric();
    const Shear q = top_storey_shear(50, 10, 6);
    const StoreyFigures f = storey_figures(b, q);
    EXPECT_EQ(f.eccentricity_x, 1.0f);
    EXPECT_EQ(f.eccentricity_y, 0.0f);

    const ShearCase along_x = shear_along_x(q, f);
    EXPECT_EQ(along_x.torque, 50.0f);             // M = e·Q
    // x frames: ±k·M·5/J = ±1; y frames: ∓k·M·10/J = ∓2.
    const FrameShare low = x_frame_share(b, f, along_x, 1);
    const FrameShare high = x_frame_share(b, f, along_x, 2);
    EXPECT_FLOAT_EQ(low.torsional_share, -1.0f);
    EXPECT_FLOAT_EQ(high.torsional_share, 1.0f);
    EXPECT_FLOAT_EQ(low.total, 24.0f);
    EXPECT_FLOAT_EQ(high.total, 26.0f);
    EXPECT_FLOAT_EQ(y_frame_share(b, f, along_x, 1).torsional_share, 2.0f);
    EXPECT_FLOAT_EQ(y_frame_share(b, f, along_x, 2).torsional_share, -2.0f);
    EXPECT_EQ(y_frame_share(b, f, along_x, 1).translational_share, 0.0f);

    // Along y the force passes through the centre (x = 10): no torque.
    EXPECT_EQ(shear_along_y(q, f).torque, 0.0f);
}

TEST(QuarneStoreyShear, IsTheSumOfTheForcesAtTheirForceWeightedPoint) {
    Shear q;
    add_storey_force(q, StoreyLoad{30, 4, 2});
    EXPECT_EQ(q.shear, 30.0f);
    EXPECT_EQ(q.shear_x, 4.0f);
    EXPECT_EQ(q.shear_y, 2.0f);
    add_storey_force(q, StoreyLoad{10, 8, 6});
    EXPECT_EQ(q.shear, 40.0f);
    EXPECT_EQ(q.shear_x, 5.0f);                   // (30·4 + 10·8) / 40
    EXPECT_EQ(q.shear_y, 3.0f);                   // (30·2 + 10·6) / 40
}

// An irregular storey: the shares of each case must balance the shear and its
// torque about the stiffness centre, whatever the layout.
TEST(QuarneIrregularStorey, SharesBalanceTheShearAndItsTorque) {
    const Building b = building({0, 4.5f, 11, 13.2f}, {820, 1310, 540, 275.5f},
                                {0, 6, 14.5f}, {960, 410, 1580});
    const Shear q = top_storey_shear(123.4f, 3.7f, 9.1f);
    const StoreyFigures f = storey_figures(b, q);
    for (const ShearCase& c : {shear_along_x(q, f), shear_along_y(q, f)}) {
        double fx = 0, fy = 0, torsion_x = 0, moment = 0;
        for (long i = 1; i <= b.frame_count_x; ++i) {
            const FrameShare s = x_frame_share(b, f, c, i);
            fx += s.total;
            torsion_x += s.torsional_share;
            moment += s.total * (b.frame_ordinate(i) - f.centre_y);
        }
        for (long j = 1; j <= b.frame_count_y; ++j) {
            const FrameShare s = y_frame_share(b, f, c, j);
            fy += s.total;
            moment -= s.total * (b.frame_abscissa(j) - f.centre_x);
        }
        EXPECT_NEAR(fx, c.shear_component_x, 1e-3);
        EXPECT_NEAR(fy, c.shear_component_y, 1e-3);
        EXPECT_NEAR(torsion_x, 0.0, 1e-3);
        EXPECT_NEAR(moment, c.torque, 1e-2);
    }
}

// A single frame parallel to y leaves no extent along x to divide the
// eccentricity ey by: the shear along x is distributed whole, the shear along y
// stops at its first ratio, and the storey keeps that error for its report.
TEST(QuarneStoreyDistribution, AFigureThatCannotBeStoredEndsThemAndItsErrorIsKept) {
    const Building b = building({0, 10}, {100, 100}, {8}, {100});
    StoreyResults r;
    r.shear = top_storey_shear(50, 10, 6);
    distribute_storey_shear(b, r);
    ASSERT_TRUE(r.figures.has_value());
    EXPECT_EQ(r.figures->centre_x, 8.0f);
    ASSERT_TRUE(r.along_x.shear_case.has_value());
    EXPECT_EQ(r.along_x.shear_case->torque, 50.0f);
    EXPECT_EQ(r.along_x.x_frame_shares.size(), 2u);
    EXPECT_EQ(r.along_x.y_frame_shares.size(), 1u);
    EXPECT_FALSE(r.along_y.eccentricity_ratio.has_value());
    EXPECT_FALSE(r.along_y.shear_case.has_value());
    EXPECT_TRUE(r.along_y.x_frame_shares.empty());
    try {
        r.stop_here();
        ADD_FAILURE() << "no stop kept";
    } catch (const telai::FatalError& e) {
        EXPECT_STREQ(e.what(), "Division by zero");
    }

    // The same storey with a second y frame is distributed whole, without a stop.
    const Building whole = building({0, 10}, {100, 100}, {0, 20}, {100, 100});
    distribute_storey_shear(whole, r);
    EXPECT_FALSE(r.stop);
    EXPECT_EQ(r.along_x.x_frame_shares.size(), 2u);
    EXPECT_EQ(r.along_y.y_frame_shares.size(), 2u);
    EXPECT_EQ(r.along_y.y_frame_shares[0].total, 25.0f);
}

}  // namespace
}  // namespace quarne
