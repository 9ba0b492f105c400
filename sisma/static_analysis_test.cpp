// The lateral force method: the storey forces of a small building against a hand
// calculation, and the code's bounds on λ and on the use of the method at their
// edges.
#include "static_analysis.h"

#include <gtest/gtest.h>

namespace {

using sisma::Code;
using sisma::Obstacle;

TEST(SismaStaticAnalysis, BehaviourFactorAndPeriodFromTheHeight) {
    EXPECT_DOUBLE_EQ(sisma::behaviour_factor(3.9, true), 3.9);
    EXPECT_DOUBLE_EQ(sisma::behaviour_factor(3.9, false), 3.12);   // KR = 0.8
    // 0.075·40^(3/4) = 0.075·15.905 = 1.1929 s: 40 m is still within the formula.
    EXPECT_NEAR(*sisma::period_from_height(0.075, 40), 1.192906093, 1e-9);
    EXPECT_FALSE(sisma::period_from_height(0.075, 40.01).has_value());
}

// Three storeys of 4.0, 3.2, 3.2 m weighing 300, 280, 200 t; NTC 2018, ground A,
// ag = 0.2 g, F0 = 2.5, TC* = 0.3 s (S = 1, TB = 0.1 s, TC = 0.3 s, TD = 2.4 s), q = 4.
//   H = 10.4 m, T1 = 0.075·10.4^0.75 = 0.4343464 s, within TC..TD
//   Sd(T1) = 0.2·1·2.5/4·0.3/0.4343464 = 0.08633661 g (> 0.2·ag = 0.04)
//   λ = 0.85 (3 storeys, T1 < 2·TC = 0.6 s); W = 780 t; Fh = 0.08633661·780·0.85 = 57.241173 t
//   z·W = 4·300 = 1200, 7.2·280 = 2016, 10.4·200 = 2080; Σ = 5296
//   F1 = 57.241173·1200/5296 = 12.970054, F2 = 21.789691, F3 = 22.481428 t
TEST(SismaStaticAnalysis, StoreyForcesOfASmallBuildingByHand) {
    const sisma::Spectrum s = sisma::make_spectrum({.code = Code::ntc2018, .ground = sisma::Ground::A},
                                                   sisma::LimitState::SLV, {.ag = 0.2, .F0 = 2.5, .Tc_star = 0.3}, 4);
    const std::vector<double> heights = {4.0, 3.2, 3.2};
    const double T1 = *sisma::period_from_height(0.075, 10.4);
    EXPECT_NEAR(T1, 0.4343464416, 1e-9);
    const sisma::LateralForces f = sisma::lateral_forces(s, T1, heights, {300, 280, 200});
    EXPECT_NEAR(f.Sd, 0.08633661154, 1e-10);
    EXPECT_EQ(f.lambda, 0.85);
    EXPECT_DOUBLE_EQ(f.W, 780);
    EXPECT_NEAR(f.Fh, 57.24117345, 1e-7);
    ASSERT_EQ(f.forces.size(), 3u);
    EXPECT_NEAR(f.levels[2], 10.4, 1e-12);
    EXPECT_NEAR(f.forces[0], 12.97005441, 1e-7);
    EXPECT_NEAR(f.forces[1], 21.78969140, 1e-7);
    EXPECT_NEAR(f.forces[2], 22.48142764, 1e-7);
    EXPECT_NEAR(f.forces[0] + f.forces[1] + f.forces[2], f.Fh, 1e-9);

    const sisma::LateralForces empty = sisma::lateral_forces(s, T1, heights, {0, 0, 0});
    EXPECT_EQ(empty.Fh, 0);
    EXPECT_EQ(empty.forces, (std::vector<double>{0, 0, 0}));
}

// λ = 0.85 only for enough storeys and a short period: NTC 2018 T1 < 2·TC, at
// least 3 storeys; EC8 T1 <= 2·TC, more than 2.
TEST(SismaStaticAnalysis, CorrectionFactorAtItsEdges) {
    struct Row {
        Code code;
        long storeys;
        double T1, lambda;
    };
    const double TC = 0.5;
    const Row rows[] = {{Code::ntc2018, 3, 0.99, 0.85}, {Code::ntc2018, 3, 1.00, 1.0}, {Code::ntc2018, 2, 0.5, 1.0},
                        {Code::ec8, 3, 1.00, 0.85},     {Code::ec8, 3, 1.01, 1.0},     {Code::ec8, 2, 0.5, 1.0}};
    for (const Row& r : rows)
        EXPECT_EQ(sisma::correction_factor(r.code, r.storeys, r.T1, TC), r.lambda)
            << (r.code == Code::ec8 ? "EC8" : "NTC") << " " << r.storeys << " storeys, T1 = " << r.T1;
}

// The bounds on T1 are allowed at the bound itself; beyond it each is named with
// its value, the regularity first.
TEST(SismaStaticAnalysis, ObstaclesToTheMethod) {
    // NTC 2018, ground A, TC* = 0.4: TC = 0.4 s, 2.5·TC = 1.0 s; ag = 0.1: TD = 2.0 s.
    const sisma::Spectrum ntc = sisma::make_spectrum({.code = Code::ntc2018, .ground = sisma::Ground::A},
                                                     sisma::LimitState::SLV, {.ag = 0.1, .F0 = 2.5, .Tc_star = 0.4}, 3);
    EXPECT_TRUE(sisma::static_obstacles(true, 1.0, ntc).empty());
    auto at_T1 = sisma::static_obstacles(true, 1.01, ntc);
    ASSERT_EQ(at_T1.size(), 1u);
    EXPECT_EQ(at_T1[0].which, Obstacle::beyond_2_5_TC);
    EXPECT_DOUBLE_EQ(at_T1[0].bound, 1.0);
    at_T1 = sisma::static_obstacles(false, 2.1, ntc);
    ASSERT_EQ(at_T1.size(), 3u);
    EXPECT_EQ(at_T1[0].which, Obstacle::not_regular_in_height);
    EXPECT_EQ(at_T1[2].which, Obstacle::beyond_TD);
    EXPECT_DOUBLE_EQ(at_T1[2].bound, 2.0);

    // EC8 type 1, ground D: TC = 0.8 s, 4·TC = 3.2 s beyond the bound of 2 s.
    const sisma::Spectrum ec8 = sisma::make_spectrum({.code = Code::ec8, .ground = sisma::Ground::D},
                                                     sisma::LimitState::SLV, {.ag = 0.25}, 3);
    EXPECT_TRUE(sisma::static_obstacles(true, 2.0, ec8).empty());
    at_T1 = sisma::static_obstacles(true, 2.5, ec8);
    ASSERT_EQ(at_T1.size(), 1u);
    EXPECT_EQ(at_T1[0].which, Obstacle::beyond_2_s);
    // Type 2, ground A: TC = 0.25 s, 4·TC = 1.0 s.
    const sisma::Spectrum type_2 = sisma::make_spectrum({.code = Code::ec8, .ground = sisma::Ground::A, .ec8_type = 2},
                                                        sisma::LimitState::SLV, {.ag = 0.25}, 3);
    at_T1 = sisma::static_obstacles(true, 1.2, type_2);
    ASSERT_EQ(at_T1.size(), 1u);
    EXPECT_EQ(at_T1[0].which, Obstacle::beyond_4_TC);
    EXPECT_DOUBLE_EQ(at_T1[0].bound, 1.0);
}

}  // namespace
