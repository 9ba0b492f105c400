// What the frame design takes of the response: each frame's storey forces per
// mode and of the accidental torsion give back the frame's storey shears, and
// CQC over them gives the frame's CQC share.
#include "seismic_response.h"

#include <gtest/gtest.h>

namespace {

// Stiffness of a two-storey shear frame, lower floor first: storey stiffnesses of 3000 and 2000
// give 5000 and 2000 on the diagonal and -2000 off it. Both must be above zero for the matrix to
// be positive definite.
Eigen::MatrixXd shear_matrix(double lower, double upper) {
    Eigen::MatrixXd k(2, 2);
    k << lower + upper, -upper, -upper, upper;
    return k;
}

TEST(TelaiSeismicResponse, FramesStoreyForcesGiveBackTheirShares) {
    sisma::BuildingModel b;
    b.storeys = {{200, 5, 4, 5}, {150, 5.5, 4, 5}};
    // The two frames of each direction differ in stiffness, 3000 against 1500 along x and 2500
    // against 1000 along y, so a mix-up of frame indices shows in the shares.
    b.frames = {{"X1", sisma::FrameAxis::x, 0, shear_matrix(3000, 2000)},
                {"X2", sisma::FrameAxis::x, 8, shear_matrix(1500, 1000)},
                {"Y1", sisma::FrameAxis::y, 0, shear_matrix(2500, 2000)},
                {"Y2", sisma::FrameAxis::y, 10, shear_matrix(1000, 800)}};
    const sisma::ModalResults modes = sisma::modal_analysis(b);
    ASSERT_EQ(modes.problem, "");
    catena::AnalysisResponse a;
    a.modal = true;
    a.layout = sisma::layout_of(b);
    a.slv = sisma::make_spectrum({}, sisma::LimitState::SLV, {.ag = 0.25, .F0 = 2.5, .Tc_star = 0.4}, 3);
    a.data = {.heights = {3.5, 3}, .weights = {200, 150}, .extents = {{{8, 8}, {10, 10}}}, .eccentricity = 0.05};
    // Two floors with two translations and a rotation each have six modes. All are used, so the
    // periods gathered below match them one to one.
    a.uls = sisma::modal_response(b, modes.modes, 6, a.slv, 5, a.data);
    for (const sisma::Mode& m : modes.modes) a.periods.push_back(m.period);
    a.checks = sisma::storey_checks(b, a.data, a.uls, std::nullopt, {});

    const std::vector<catena::FrameSeismicForces> frames = catena::frame_seismic_forces(a);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t f = 0; f < 4; ++f)
        for (std::size_t d = 0; d < 2; ++d) {
            const sisma::DirectionResponse& dir = a.uls.directions[d];
            ASSERT_EQ(frames[f].modes[d].size(), 6u);
            std::vector<Eigen::VectorXd> shears;
            for (std::size_t k = 0; k < 6; ++k) {
                const std::vector<double>& F = frames[f].modes[d][k];
                // The force on the upper floor alone must equal its storey shear, and both forces
                // together the shear of the storey below.
                EXPECT_NEAR(F[1], dir.modes[k](a.layout.frame_shear(static_cast<long>(f), 1)), 1e-9);
                EXPECT_NEAR(F[0] + F[1], dir.modes[k](a.layout.frame_shear(static_cast<long>(f), 0)), 1e-9);
                shears.push_back(Eigen::Vector2d(F[0] + F[1], F[1]));
            }
            // cqc takes the damping as a fraction, hence the division by 100. The result agrees
            // only if a.damping, left at its default, equals the 5 passed to modal_response.
            const Eigen::VectorXd cqc = sisma::cqc(shears, a.periods, a.damping / 100);
            EXPECT_NEAR(cqc(0), dir.response(a.layout.frame_shear(static_cast<long>(f), 0)), 1e-9);
            const std::vector<double>& T = frames[f].torsion[d];
            EXPECT_NEAR(T[0] + T[1], dir.torsion(a.layout.frame_shear(static_cast<long>(f), 0)), 1e-9);
        }
    EXPECT_EQ(catena::second_order_factor(a, sisma::Axis::x), a.checks.factor[0]);
}

}  // namespace
