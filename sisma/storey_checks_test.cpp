// The storey checks at their verdicts' boundaries and on hand-worked storeys.
#include "sisma/storey_checks.h"

#include <gtest/gtest.h>

namespace {

using sisma::SecondOrderVerdict;

TEST(StoreyChecks, SecondOrderVerdictsAtTheirBoundaries) {
    struct Case {
        double theta;
        SecondOrderVerdict verdict;
        double factor;
    };
    // P = V = h = 1: θ is the drift itself.
    for (const Case& c : {Case{0.0, SecondOrderVerdict::negligible, 1}, Case{0.1, SecondOrderVerdict::negligible, 1},
                          Case{0.10001, SecondOrderVerdict::amplified, 1 / 0.89999},
                          Case{0.2, SecondOrderVerdict::amplified, 1.25},
                          Case{0.20001, SecondOrderVerdict::needs_analysis, 1},
                          Case{0.3, SecondOrderVerdict::needs_analysis, 1},
                          Case{0.30001, SecondOrderVerdict::not_allowed, 1}}) {
        const sisma::SecondOrderCheck k = sisma::second_order(1, c.theta, 1, 1);
        EXPECT_EQ(k.verdict, c.verdict) << c.theta;
        EXPECT_NEAR(k.factor, c.factor, 1e-12) << c.theta;
    }
    // A storey of 3 m under P = 2000 kN, V = 400 kN, dr = 0.072 m: θ = 144/1200 = 0.12,
    // factor 1/0.88 = 1.1364.
    const sisma::SecondOrderCheck s = sisma::second_order(2000, 0.072, 400, 3);
    EXPECT_NEAR(s.theta, 0.12, 1e-15);
    EXPECT_NEAR(s.factor, 1 / 0.88, 1e-12);
    EXPECT_TRUE(s.verified());
    EXPECT_FALSE(sisma::second_order(1, 0.25, 1, 1).verified());
    // No shear and no drift: nothing; a drift without shear: not allowed.
    EXPECT_EQ(sisma::second_order(100, 0, 0, 3).verdict, SecondOrderVerdict::negligible);
    EXPECT_EQ(sisma::second_order(100, 0.01, 0, 3).verdict, SecondOrderVerdict::not_allowed);
    // The direction's factor: the largest of the storeys between 0.1 and 0.2.
    EXPECT_NEAR(sisma::second_order_factor({sisma::second_order(1, 0.05, 1, 1), sisma::second_order(1, 0.15, 1, 1),
                                            sisma::second_order(1, 0.2, 1, 1), sisma::second_order(1, 0.12, 1, 1)}),
                1.25, 1e-12);
    EXPECT_EQ(sisma::second_order_factor({sisma::second_order(1, 0.05, 1, 1)}), 1.0);
}

TEST(StoreyChecks, DriftAgainstItsLimitAtTheBoundary) {
    const sisma::DriftCheck at = sisma::drift_check(0.005, 1, 0.005);
    EXPECT_TRUE(at.verified);
    EXPECT_EQ(at.value, 0.005);
    // 3 m storey, drift 15.1 mm against 0.005·h = 15 mm: 0.005033, not verified.
    const sisma::DriftCheck over = sisma::drift_check(0.0151, 3, 0.005);
    EXPECT_FALSE(over.verified);
    EXPECT_NEAR(over.value, 0.0151 / 3, 1e-15);
    EXPECT_TRUE(sisma::drift_check(0.0299, 3, 0.010).verified);
}

TEST(StoreyChecks, OneStoreyBuildingChecksFromItsResponse) {
    // One storey of 3 m, W = 981 kN on two x frames and two y frames through the
    // centroid: the static response and its checks worked by hand.
    sisma::BuildingModel b;
    b.si_units = true;
    b.storeys = {{981, 0, 0, 5}};
    auto k = [](double v) { return Eigen::MatrixXd::Constant(1, 1, v); };
    b.frames = {{"X1", sisma::FrameAxis::x, -5, k(2000)}, {"X2", sisma::FrameAxis::x, 5, k(2000)},
                {"Y1", sisma::FrameAxis::y, -5, k(20000)}, {"Y2", sisma::FrameAxis::y, 5, k(20000)}};
    const sisma::ActionData data{.heights = {3}, .weights = {981}, .extents = {{{10}, {10}}}, .eccentricity = 0};
    const sisma::Spectrum slv = sisma::make_spectrum({.code = sisma::Code::ntc2018, .ground = sisma::Ground::A},
                                                     sisma::LimitState::SLV, {.ag = 0.25, .F0 = 2.5, .Tc_star = 0.55}, 2.5);
    const sisma::Spectrum sld = sisma::make_spectrum({.code = sisma::Code::ntc2018, .ground = sisma::Ground::A},
                                                     sisma::LimitState::SLD, {.ag = 0.1, .F0 = 2.5, .Tc_star = 0.55}, 2.5);
    // T1 = 0.6 s >= TC = 0.55 s: μd = q = 2.5. Along x: F = Sd·W, Sd = 0.625·0.55/0.6 g;
    // dr = 2.5·F/4000; θ = W·dr/(F·h) = 2.5·981/(4000·3) = 0.204375: a second-order analysis.
    // Along y: θ = 2.5·981/(40000·3) = 0.0204375.
    const sisma::SpectrumResponse uls = sisma::static_response(b, slv, {0.6, 0.6}, data);
    const sisma::SpectrumResponse dam = sisma::static_response(b, sld, {0.6, 0.6}, data);
    const sisma::StoreyChecks c = sisma::storey_checks(b, data, uls, dam, {.code = sisma::Code::ntc2018});
    EXPECT_NEAR(c.second_order[0][0].theta, 0.204375, 1e-12);
    EXPECT_EQ(c.second_order[0][0].verdict, SecondOrderVerdict::needs_analysis);
    EXPECT_NEAR(c.second_order[1][0].theta, 0.0204375, 1e-12);
    EXPECT_EQ(c.factor[0], 1.0);
    // SLD along x: Se = 0.1·2.5·0.55/0.6 g = 0.229167 g, F = 224.81 kN, each x frame
    // F/2 over 2000 kN/m: 56.2 mm; the y component adds 0.3 of the y response's x drift (0).
    ASSERT_TRUE(c.drift_checked);
    const double drift_x = 0.1 * 2.5 * 0.55 / 0.6 * 981 / 4000;
    EXPECT_NEAR(c.drift[0][0].drift, drift_x, 1e-12);
    EXPECT_NEAR(c.drift[0][0].value, drift_x / 3, 1e-12);
    EXPECT_FALSE(c.drift[0][0].verified);
    EXPECT_NEAR(c.drift[2][0].drift, drift_x / 10, 1e-12);
    EXPECT_FALSE(sisma::storey_checks(b, data, uls, std::nullopt, {}).drift_checked);
    // EC8: ν times the design drift, no SLD needed.
    const sisma::StoreyChecks e = sisma::storey_checks(b, data, uls, std::nullopt, {.code = sisma::Code::ec8, .nu = 0.5});
    ASSERT_TRUE(e.drift_checked);
    EXPECT_NEAR(e.drift[0][0].drift, 0.5 * c.design(sisma::layout_of(b).frame_drift(0, 0)), 1e-15);
}

}  // namespace
