// The response to a spectrum against hand calculations: CQC against SRSS for
// separated and close periods, a one-storey building with an eccentric frame
// whose two coupled modes are worked by hand, a symmetric building (no torsion
// without the accidental eccentricity, frames sharing by stiffness), the frames'
// shares adding up to the storey shear, the accidental torsion's static effect,
// the directions' combination and the amplification of the displacements.
#include "sisma/response_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sisma/mode_selection.h"
#include "sisma/static_analysis.h"

namespace {

using sisma::Axis;
using sisma::BuildingModel;
using sisma::FrameAxis;
using sisma::Freedom;

Eigen::MatrixXd shear_matrix(const std::vector<double>& k) {
    const long n = static_cast<long>(k.size());
    Eigen::MatrixXd m = Eigen::MatrixXd::Zero(n, n);
    for (long s = 0; s < n; ++s) {
        m(s, s) += k[static_cast<std::size_t>(s)];
        if (s > 0) {
            m(s - 1, s - 1) += k[static_cast<std::size_t>(s)];
            m(s - 1, s) -= k[static_cast<std::size_t>(s)];
            m(s, s - 1) -= k[static_cast<std::size_t>(s)];
        }
    }
    return m;
}

Eigen::MatrixXd one(double k) { return Eigen::MatrixXd::Constant(1, 1, k); }

// A flat spectrum over the periods of the tests: NTC 2018, ground A, TC* = 0.55 s
// (TB = 0.1833 s, TC = 0.55 s), ag = 0.25 g, F0 = 2.5, q = 2.5: Sd = 0.25 g.
sisma::Spectrum flat_spectrum() {
    return sisma::make_spectrum({.code = sisma::Code::ntc2018, .ground = sisma::Ground::A}, sisma::LimitState::SLV,
                                {.ag = 0.25, .F0 = 2.5, .Tc_star = 0.55}, 2.5);
}

sisma::ActionData one_storey_data(double eccentricity) {
    return {.heights = {3}, .weights = {981}, .extents = {{{10}, {20}}}, .eccentricity = eccentricity};
}

TEST(ResponseSpectrum, CqcIsSrssForSeparatedPeriodsAndAddsTheCrossTermsForCloseOnes) {
    const double xi = 0.05;
    EXPECT_DOUBLE_EQ(sisma::cqc_correlation(0.4, 0.4, xi), 1.0);
    // β = 0.9: 8·0.0025·0.9^1.5 / (1.9·(0.01 + 4·0.0025·0.9)) = 0.0170763 / 0.0361 = 0.473028
    EXPECT_NEAR(sisma::cqc_correlation(1.0, 0.9, xi), 0.4730279, 1e-6);
    EXPECT_NEAR(sisma::cqc_correlation(0.9, 1.0, xi), sisma::cqc_correlation(1.0, 0.9, xi), 1e-3);

    const std::vector<Eigen::VectorXd> modal = {Eigen::Vector2d(3, -2), Eigen::Vector2d(4, 5)};
    const Eigen::VectorXd separated = sisma::cqc(modal, {1.0, 0.2}, xi);   // ρ = 0.0023
    EXPECT_NEAR(separated(0), 5.0, 0.01);
    EXPECT_NEAR(separated(1), std::sqrt(29.0), 0.01);
    const double rho = sisma::cqc_correlation(1.0, 0.9, xi);
    const Eigen::VectorXd close = sisma::cqc(modal, {1.0, 0.9}, xi);
    EXPECT_NEAR(close(0), std::sqrt(9 + 16 + 2 * rho * 12), 1e-12);
    EXPECT_NEAR(close(1), std::sqrt(4 + 25 - 2 * rho * 10), 1e-12);
}

// One storey, SI: W = 981 kN (m = 100 t), ρ = 5 m (J = 2500 t·m²), centroid (0, 0).
// Two x frames at y = ±5 of 20000 kN/m, one y frame at x = 5 of 40000 kN/m:
//   x alone: ω² = 40000/100 = 400.
//   y and θ: K = [40000 200000; 200000 2000000], scaled by M^(-1/2): [400 400; 400 800],
//   ω² = 600 ∓ √200000, ψ = (400, ω² − 400)/|..|, φy = ψ1/10, φθ = ψ2/50, Γy = 10·ψ1.
// Per mode along y at Sd = 0.25 g: dy = ψ1²·Sd·g/ω², θ = ψ1·ψ2/5·Sd·g/ω²,
// base shear Γ²·Sd·g, base torque 50·ψ2·Γ·Sd·g.
TEST(ResponseSpectrum, OneStoreyEccentricBuildingMatchesTheHandCalculationOfItsCoupledModes) {
    BuildingModel b;
    b.si_units = true;
    b.storeys = {{981, 0, 0, 5}};
    b.frames = {{"X1", FrameAxis::x, -5, one(20000)}, {"X2", FrameAxis::x, 5, one(20000)},
                {"Y1", FrameAxis::y, 5, one(40000)}};
    const sisma::ModalResults modes = sisma::modal_analysis(b);
    ASSERT_EQ(modes.problem, "");
    const sisma::SpectrumResponse r = sisma::modal_response(b, modes.modes, 3, flat_spectrum(), 5, one_storey_data(0));
    const sisma::ResponseLayout l = sisma::layout_of(b);
    const sisma::DirectionResponse& y = r.directions[1];
    const double g = sisma::gravity, Sd = 0.25;

    std::vector<double> periods, shears, torques, dys, rotations;
    for (double omega2 : {600 - std::sqrt(200000.0), 600 + std::sqrt(200000.0)}) {
        const double norm = std::hypot(400.0, omega2 - 400);
        const double p1 = 400 / norm, p2 = (omega2 - 400) / norm, gamma = 10 * p1;
        periods.push_back(2 * std::numbers::pi / std::sqrt(omega2));
        dys.push_back(p1 * p1 * Sd * g / omega2);
        rotations.push_back(p1 * p2 / 5 * Sd * g / omega2);
        shears.push_back(gamma * gamma * Sd * g);
        torques.push_back(50 * p2 * gamma * Sd * g);
    }
    // The modes in period order: 0.508 s (y, θ), 0.314 s (x), 0.194 s (y, θ).
    ASSERT_NEAR(modes.modes[0].period, periods[0], 1e-12);
    ASSERT_NEAR(modes.modes[2].period, periods[1], 1e-12);
    for (double s : y.Sd) EXPECT_NEAR(s, Sd, 1e-12);
    for (int k : {0, 1}) {
        const Eigen::VectorXd& mode = y.modes[static_cast<std::size_t>(2 * k)];
        EXPECT_NEAR(std::fabs(mode(l.shear(0, Axis::y))), shears[k], 1e-9);
        EXPECT_NEAR(std::fabs(mode(l.torque(0))), std::fabs(torques[k]), 1e-9);
        EXPECT_NEAR(std::fabs(mode(l.displacement(0, Freedom::dy))), dys[k], 1e-12);
        EXPECT_NEAR(std::fabs(mode(l.displacement(0, Freedom::rotation))), std::fabs(rotations[k]), 1e-12);
        EXPECT_NEAR(mode(l.shear(0, Axis::x)), 0, 1e-9);
        // The y frame carries the whole y shear; the x frames' shears cancel.
        EXPECT_NEAR(mode(l.frame_shear(2, 0)), mode(l.shear(0, Axis::y)), 1e-9);
        EXPECT_NEAR(mode(l.frame_shear(0, 0)) + mode(l.frame_shear(1, 0)), 0, 1e-9);
    }
    EXPECT_NEAR(y.modes[1].norm(), 0, 1e-12);   // the x mode does not answer along y
    // CQC of the two coupled modes: the signs of their shears agree, of their torques not.
    const double rho = sisma::cqc_correlation(periods[0], periods[1], 0.05);
    EXPECT_NEAR(y.response(l.shear(0, Axis::y)),
                std::sqrt(shears[0] * shears[0] + shears[1] * shears[1] + 2 * rho * shears[0] * shears[1]), 1e-9);
    const double t0 = torques[0], t1 = torques[1];
    EXPECT_NEAR(y.response(l.torque(0)), std::sqrt(t0 * t0 + t1 * t1 + 2 * rho * t0 * t1), 1e-9);
    // Without accidental eccentricity nothing is added; T1 along y is the first mode's.
    EXPECT_EQ(y.with_torsion, y.response);
    EXPECT_NEAR(y.T1, periods[0], 1e-12);
    EXPECT_NEAR(r.directions[0].T1, 2 * std::numbers::pi / 20, 1e-12);
}

TEST(ResponseSpectrum, SymmetricBuildingHasNoTorsionAndItsFramesShareByStiffness) {
    // Two storeys, technical units: y frames at x = -6, 0, 6 of stiffness k, 2k, k;
    // x frames at y = ±4 alike; centroid (0, 0).
    BuildingModel b;
    b.storeys = {{200, 0, 0, 5}, {150, 0, 0, 5}};
    const Eigen::MatrixXd k = shear_matrix({3000, 2000});
    b.frames = {{"X1", FrameAxis::x, -4, k}, {"X2", FrameAxis::x, 4, k}, {"Y1", FrameAxis::y, -6, k},
                {"Y2", FrameAxis::y, 0, 2 * k}, {"Y3", FrameAxis::y, 6, k}};
    const sisma::ModalResults modes = sisma::modal_analysis(b);
    ASSERT_EQ(modes.problem, "");
    sisma::ActionData data{.heights = {3.5, 3}, .weights = {200, 150}, .extents = {{{8, 8}, {12, 12}}}, .eccentricity = 0};
    const sisma::SpectrumResponse r = sisma::modal_response(b, modes.modes, 6, flat_spectrum(), 5, data);
    const sisma::ResponseLayout l = sisma::layout_of(b);
    const sisma::DirectionResponse& y = r.directions[1];
    for (long s = 0; s < 2; ++s) {
        EXPECT_NEAR(y.response(l.torque(s)), 0, 1e-9);
        EXPECT_NEAR(y.response(l.displacement(s, Freedom::rotation)), 0, 1e-12);
        EXPECT_NEAR(y.response(l.frame_shear(3, s)), 2 * y.response(l.frame_shear(2, s)), 1e-9);
        EXPECT_NEAR(y.response(l.frame_shear(4, s)), y.response(l.frame_shear(2, s)), 1e-9);
        EXPECT_NEAR(4 * y.response(l.frame_shear(2, s)), y.response(l.shear(s, Axis::y)), 1e-9);
    }

    // With 5 % accidental eccentricity: torques 0.05·12·Fi about the centroids;
    // their static effect is a pure rotation of a symmetric building, whose base
    // torque is Σ Mi and which the y frames share by their lever k·x.
    data.eccentricity = 0.05;
    const sisma::SpectrumResponse t = sisma::modal_response(b, modes.modes, 6, flat_spectrum(), 5, data);
    const sisma::DirectionResponse& ty = t.directions[1];
    const sisma::LateralForces f = sisma::lateral_forces(flat_spectrum(), ty.T1, data.heights, data.weights);
    EXPECT_NEAR(ty.torsion(l.torque(0)), 0.05 * 12 * (f.forces[0] + f.forces[1]), 1e-9);
    EXPECT_NEAR(ty.torsion(l.shear(0, Axis::y)), 0, 1e-9);
    EXPECT_NEAR(ty.torsion(l.frame_shear(2, 0)), -ty.torsion(l.frame_shear(4, 0)), 1e-9);
    EXPECT_NEAR(ty.torsion(l.frame_shear(3, 0)), 0, 1e-9);
    EXPECT_NEAR(ty.with_torsion(l.frame_shear(2, 1)),
                y.response(l.frame_shear(2, 1)) + std::fabs(ty.torsion(l.frame_shear(2, 1))), 1e-9);
}

TEST(ResponseSpectrum, FramesSharesAddUpToTheStoreyShearPerModeAndAtLeastAfterCqc) {
    // Three storeys, eccentric: x frames of unequal stiffness, y frames off centre.
    BuildingModel b;
    b.storeys = {{300, 5, 4, 6}, {280, 5, 4, 6}, {200, 5.5, 4, 5}};
    b.frames = {{"X1", FrameAxis::x, 0, shear_matrix({4000, 3500, 3000})},
                {"X2", FrameAxis::x, 8, shear_matrix({2000, 1800, 1500})},
                {"Y1", FrameAxis::y, 0, shear_matrix({3000, 2500, 2000})},
                {"Y2", FrameAxis::y, 10, shear_matrix({1500, 1500, 1000})},
                {"Y3", FrameAxis::y, 6, shear_matrix({1000, 800, 800})}};
    const sisma::ModalResults modes = sisma::modal_analysis(b);
    ASSERT_EQ(modes.problem, "");
    const sisma::ActionData data{.heights = {4, 3.2, 3.2}, .weights = {300, 280, 200}, .extents = {{{8, 8, 8}, {10, 10, 10}}}};
    const sisma::SpectrumResponse r = sisma::modal_response(b, modes.modes, 9, flat_spectrum(), 5, data);
    const sisma::ResponseLayout l = sisma::layout_of(b);
    for (Axis a : {Axis::x, Axis::y}) {
        const sisma::DirectionResponse& d = r.directions[static_cast<std::size_t>(a)];
        for (long s = 0; s < 3; ++s) {
            double sum_cqc = 0;
            for (const Eigen::VectorXd& mode : d.modes) {
                double sum = 0, other = 0;
                for (long f = 0; f < 5; ++f) (f < 2 ? sum : other) += mode(l.frame_shear(f, s));
                EXPECT_NEAR(sum, mode(l.shear(s, Axis::x)), 1e-9 * (1 + std::fabs(sum)));
                EXPECT_NEAR(other, mode(l.shear(s, Axis::y)), 1e-9 * (1 + std::fabs(other)));
            }
            for (long f = a == Axis::x ? 0 : 2; f < (a == Axis::x ? 2 : 5); ++f) sum_cqc += d.response(l.frame_shear(f, s));
            EXPECT_GE(sum_cqc, d.response(l.shear(s, a)) * (1 - 1e-12));
            EXPECT_GE(d.response(l.shear(s, a)), 0);
        }
    }
    // A mode's base shear along x is its participating mass times its spectral
    // value (t of force from t of mass); the drift at the top storey is the top
    // floor's displacement less the floor below's at the top's centroid.
    for (std::size_t k = 0; k < 9; ++k) {
        const double gamma = modes.modes[k].participation.x;
        EXPECT_NEAR(r.directions[0].modes[k](l.shear(0, Axis::x)), gamma * gamma * r.directions[0].Sd[k], 1e-9);
    }
    const Eigen::VectorXd& m1 = r.directions[0].modes[0];
    EXPECT_NEAR(m1(l.drift(2, Axis::y)),
                m1(l.displacement(2, Freedom::dy)) -
                    (m1(l.displacement(1, Freedom::dy)) + 0.5 * m1(l.displacement(1, Freedom::rotation))),
                1e-15);
}

TEST(ResponseSpectrum, DirectionsCombinedAndDisplacementsAmplified) {
    const Eigen::VectorXd c = sisma::combine_directions(Eigen::Vector3d(10, 1, 4), Eigen::Vector3d(2, -10, 4));
    EXPECT_DOUBLE_EQ(c(0), 10.6);
    EXPECT_DOUBLE_EQ(c(1), 10.3);
    EXPECT_DOUBLE_EQ(c(2), 5.2);
    struct Case {
        sisma::Code code;
        double q, T1, TC, mu;
    };
    for (const Case& k : {Case{sisma::Code::ntc2018, 4, 0.5, 0.5, 4}, Case{sisma::Code::ntc2018, 4, 0.8, 0.5, 4},
                          Case{sisma::Code::ntc2018, 4, 0.25, 0.5, 7}, Case{sisma::Code::ntc2018, 4, 0.1, 0.5, 16},
                          Case{sisma::Code::ntc2018, 4, 0.05, 0.5, 16}, Case{sisma::Code::ec8, 3.9, 0.1, 0.5, 3.9}})
        EXPECT_DOUBLE_EQ(sisma::displacement_amplification(k.code, k.q, k.T1, k.TC), k.mu) << k.T1;
}

TEST(ResponseSpectrum, StaticResponseOfOneStoreyIsTheForceOverTheStiffness) {
    // The one-storey building above along x: F = Sd·W = 0.25·981 kN (one storey,
    // λ = 1), dx = F/40000, each x frame F/2.
    BuildingModel b;
    b.si_units = true;
    b.storeys = {{981, 0, 0, 5}};
    b.frames = {{"X1", FrameAxis::x, -5, one(20000)}, {"X2", FrameAxis::x, 5, one(20000)},
                {"Y1", FrameAxis::y, 5, one(40000)}};
    const sisma::SpectrumResponse r = sisma::static_response(b, flat_spectrum(), {0.3, 0.3}, one_storey_data(0.05));
    const sisma::ResponseLayout l = sisma::layout_of(b);
    const sisma::DirectionResponse& x = r.directions[0];
    const double F = 0.25 * 981;
    EXPECT_NEAR(x.response(l.shear(0, Axis::x)), F, 1e-9);
    EXPECT_NEAR(x.response(l.displacement(0, Freedom::dx)), F / 40000, 1e-15);
    EXPECT_NEAR(x.response(l.frame_shear(0, 0)), F / 2, 1e-9);
    // M = 0.05·10·F; K(y, θ) = [40000 200000; 200000 2000000]: θ = M·40000/det, det = 4e10.
    const double M = 0.05 * 10 * F;
    EXPECT_NEAR(x.torques[0], M, 1e-12);
    EXPECT_NEAR(std::fabs(x.torsion(l.displacement(0, Freedom::rotation))), M * 40000 / 4e10, 1e-15);
    EXPECT_NEAR(x.torsion(l.torque(0)), M, 1e-9);
    // T1 = 0.3 s >= TC? No: TC = 0.55 s, μd = 1 + 1.5·0.55/0.3 = 3.75.
    EXPECT_NEAR(x.amplification, 1 + 1.5 * 0.55 / 0.3, 1e-12);
    EXPECT_NEAR(x.amplified(l.frame_drift(0, 0)), x.amplification * x.with_torsion(l.frame_drift(0, 0)), 1e-15);
    EXPECT_EQ(x.amplified(l.frame_shear(0, 0)), x.with_torsion(l.frame_shear(0, 0)));
}

}  // namespace
