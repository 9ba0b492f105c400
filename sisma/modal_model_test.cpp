// The modal model against closed forms: the uniform shear building, a one-storey
// building with one eccentric frame worked by hand, a symmetric building whose
// modes separate; the properties every set of modes has (mass-orthonormal, the
// participating masses adding up to the whole); and the buildings that cannot be
// analysed.
#include "sisma/modal_model.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using sisma::BuildingModel;
using sisma::FrameAxis;
using sisma::ModalFrame;
using sisma::ModalStorey;
using sisma::Mode;

constexpr double pi = std::numbers::pi;

// The lateral stiffness of a shear frame: storey stiffness k[s] between floors s-1
// and s, the base fixed.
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

ModalFrame frame(FrameAxis axis, double position, Eigen::MatrixXd k) {
    return {axis == FrameAxis::x ? "X" : "Y", axis, position, std::move(k)};
}

// n equal storeys of weight w (t, technical units) on one centroid.
BuildingModel storeys(long n, double w, double cx, double cy, double radius) {
    BuildingModel b;
    for (long s = 0; s < n; ++s) b.storeys.push_back({w, cx, cy, radius});
    return b;
}

// The mode's largest participating mass, and which direction has it.
enum class Family { x, y, rotation };
Family family(const Mode& m) {
    const double x = m.mass_ratio.x, y = m.mass_ratio.y, r = m.mass_ratio.rotation;
    return x >= y && x >= r ? Family::x : (y >= r ? Family::y : Family::rotation);
}

// The uniform shear building (n equal storeys of mass m and stiffness k, base
// fixed): ω_j² = 4·k/m·sin²((2j − 1)·π / (2·(2n + 1))), shape sin(s·(2j − 1)·π / (2n + 1)).
double shear_eigenvalue(long n, long j) {
    const double s = std::sin((2 * j - 1) * pi / (2.0 * (2 * n + 1)));
    return 4 * s * s;
}

TEST(ModalModel, UniformShearBuildingHasThePeriodsShapesAndMassesOfTheClosedForm) {
    // Five storeys of 50 t, ρ = 6 m, centroid (10, 8); two x frames at y = 4 and
    // 12 of 1000 t/m per storey, two y frames at x = 3 and 17 of 1500 t/m: the
    // directions and the rotation are three uncoupled shear buildings,
    // kx/m = 40, ky/m = 60, kθ/J = (2·1000·4² + 2·1500·7²) / (50·6²) per s², times g.
    const long n = 5;
    BuildingModel b = storeys(n, 50, 10, 8, 6);
    b.frames = {frame(FrameAxis::x, 4, shear_matrix(std::vector<double>(n, 1000))),
                frame(FrameAxis::x, 12, shear_matrix(std::vector<double>(n, 1000))),
                frame(FrameAxis::y, 3, shear_matrix(std::vector<double>(n, 1500))),
                frame(FrameAxis::y, 17, shear_matrix(std::vector<double>(n, 1500)))};
    const double g = sisma::gravity;
    const double kx_m = 2000.0 / 50 * g, ky_m = 3000.0 / 50 * g, kt_j = (2 * 1000.0 * 16 + 2 * 1500.0 * 49) / 1800 * g;

    const sisma::ModalResults r = sisma::modal_analysis(b);
    ASSERT_EQ(r.problem, "");
    ASSERT_EQ(r.modes.size(), 3u * n);
    std::vector<double> expected;
    for (long j = 1; j <= n; ++j)
        for (double ratio : {kx_m, ky_m, kt_j}) expected.push_back(ratio * shear_eigenvalue(n, j));
    std::sort(expected.begin(), expected.end());
    long seen_x = 0;
    for (std::size_t k = 0; k < r.modes.size(); ++k) {
        const Mode& m = r.modes[k];
        EXPECT_NEAR(m.period, 2 * pi / std::sqrt(expected[k]), 1e-12 * m.period) << "mode " << k + 1;
        EXPECT_NEAR(m.frequency * m.period, 1.0, 1e-14);
        // Pure modes: the other directions neither move nor participate.
        const Family f = family(m);
        for (const sisma::ShapeRow& row : m.shape) {
            EXPECT_NEAR(f == Family::x ? 0 : row.dx, 0, 1e-12);
            EXPECT_NEAR(f == Family::y ? 0 : row.dy, 0, 1e-12);
            EXPECT_NEAR(f == Family::rotation ? 0 : row.rotation, 0, 1e-12);
        }
        if (f != Family::x) continue;
        // Mode j along x: the sine shape, φᵀ·M·φ = 1, and its participating mass
        // (Σ sin)² / (n·Σ sin²).
        ++seen_x;
        double sum = 0, squares = 0;
        for (long s = 1; s <= n; ++s) {
            const double v = std::sin(s * (2 * seen_x - 1) * pi / (2 * n + 1));
            sum += v;
            squares += v * v;
        }
        for (long s = 1; s <= n; ++s) {
            const double v = std::sin(s * (2 * seen_x - 1) * pi / (2 * n + 1)) / std::sqrt(50 * squares);
            EXPECT_NEAR(std::fabs(m.shape[static_cast<std::size_t>(s - 1)].dx), std::fabs(v), 1e-12);
        }
        EXPECT_NEAR(m.mass_ratio.x, sum * sum / (n * squares), 1e-12);
    }
    EXPECT_EQ(seen_x, n);
    // The first mode is the sine's first quarter wave: top largest, all positive.
    EXPECT_EQ(family(r.modes[0]), Family::x);
    for (const sisma::ShapeRow& row : r.modes[0].shape) EXPECT_GT(row.dx, 0);
}

TEST(ModalModel, OneStoreyWithOneEccentricFrameCouplesTranslationAndRotationAsWorkedByHand) {
    // SI: W = 981 kN, m = 100 t, ρ = 5 m, J = 2500 t·m², centroid (3, 2). One x
    // frame at y = 4 (2 m above the centroid), kx = 40000 kN/m; two y frames at
    // x = -3 and 9 (6 m either side), ky = 30000 kN/m each.
    //   K = [ 40000  0      -80000           ]
    //       [ 0      60000   0               ]
    //       [-80000  0       40000·4 + 2·30000·36 = 2320000 ]
    // y alone: ω² = 60000/100 = 600. x and θ, scaled by M^(-1/2):
    //   [ 400  -160 ]   ω² = 664 ∓ √(264² + 160²) = 355.29949789 and 972.70050211
    //   [-160   928 ]   θ/dx = (400 − ω²)/160 / ρ: +0.0558756276 rad/m in the first mode,
    // whose participating mass along x is 1/(1 + (ρ·θ/dx)²) = 0.92759892.
    BuildingModel b;
    b.si_units = true;
    b.storeys = {{981, 3, 2, 5}};
    b.frames = {frame(FrameAxis::x, 4, Eigen::MatrixXd::Constant(1, 1, 40000)),
                frame(FrameAxis::y, -3, Eigen::MatrixXd::Constant(1, 1, 30000)),
                frame(FrameAxis::y, 9, Eigen::MatrixXd::Constant(1, 1, 30000))};
    const sisma::ModalResults r = sisma::modal_analysis(b);
    ASSERT_EQ(r.problem, "");
    ASSERT_EQ(r.modes.size(), 3u);
    EXPECT_NEAR(r.masses[0].mass, 100, 1e-12);
    EXPECT_NEAR(r.masses[0].rotational_inertia, 2500, 1e-9);

    const Mode &first = r.modes[0], &second = r.modes[1], &third = r.modes[2];
    EXPECT_NEAR(first.omega_squared, 355.2994978948042, 1e-9);
    EXPECT_NEAR(first.period, 0.33333627006552297, 1e-12);
    EXPECT_NEAR(second.omega_squared, 600, 1e-9);
    EXPECT_NEAR(second.period, 0.2565099660323728, 1e-12);
    EXPECT_NEAR(third.omega_squared, 972.7005021051958, 1e-9);
    EXPECT_NEAR(third.frequency, 4.963747732379102, 1e-11);

    EXPECT_NEAR(first.shape[0].rotation / first.shape[0].dx, 0.055875627631494784, 1e-12);
    EXPECT_EQ(first.shape[0].dy, 0);
    EXPECT_GT(first.shape[0].dx, 0);   // the largest component
    EXPECT_NEAR(first.mass_ratio.x, 0.9275989157770089, 1e-12);
    EXPECT_NEAR(first.mass_ratio.rotation, 1 - 0.9275989157770089, 1e-12);
    EXPECT_NEAR(third.mass_ratio.x, 1 - 0.9275989157770089, 1e-12);
    EXPECT_NEAR(second.mass_ratio.y, 1, 1e-14);
    EXPECT_NEAR(second.shape[0].dy, 0.1, 1e-14);   // 1/√m
    // Γ² is the participating mass in t.
    EXPECT_NEAR(first.participation.x * first.participation.x, 92.75989157770089, 1e-10);
}

TEST(ModalModel, SymmetricBuildingOfEqualDirectionsGivesPureTranslationsForTheRepeatedPeriod) {
    // A square building, the same frames along x and along y at ±5 m: every
    // period of x is a period of y. Any basis of each pair is a set of modes; the
    // one given is pure x, then pure y.
    BuildingModel b = storeys(3, 80, 0, 0, 4);
    const Eigen::MatrixXd k = shear_matrix({3000, 2500, 2000});
    b.frames = {frame(FrameAxis::x, -5, k), frame(FrameAxis::x, 5, k), frame(FrameAxis::y, -5, k),
                frame(FrameAxis::y, 5, k)};
    const sisma::ModalResults r = sisma::modal_analysis(b);
    ASSERT_EQ(r.problem, "");
    long pairs = 0;
    for (std::size_t j = 0; j + 1 < r.modes.size(); ++j) {
        const Mode &a = r.modes[j], &c = r.modes[j + 1];
        if (std::fabs(a.period - c.period) > 1e-9 * a.period) continue;
        ++pairs;
        EXPECT_NEAR(a.mass_ratio.y, 0, 1e-12);
        EXPECT_NEAR(c.mass_ratio.x, 0, 1e-12);
        for (std::size_t s = 0; s < a.shape.size(); ++s) {
            EXPECT_NEAR(a.shape[s].dy, 0, 1e-12);
            EXPECT_NEAR(c.shape[s].dx, 0, 1e-12);
            EXPECT_NEAR(a.shape[s].dx, c.shape[s].dy, 1e-12);
            EXPECT_NEAR(a.shape[s].rotation, 0, 1e-12);
        }
        ++j;
    }
    EXPECT_EQ(pairs, 3);
}

// An irregular building: four storeys whose plans step back (centroids moving with
// height), frames off-centre with full matrices of their own, storeys of
// different weights and radii.
BuildingModel irregular_building(bool si_units) {
    BuildingModel b;
    b.si_units = si_units;
    const double w = si_units ? sisma::gravity : 1.0;
    b.storeys = {{120 * w, 10, 6, 7.5}, {110 * w, 10.5, 6.2, 7.2}, {100 * w, 11, 6.5, 6.8}, {70 * w, 12, 7, 5.5}};
    auto full = [&](double scale, double coupling) {
        Eigen::MatrixXd m = shear_matrix({4000, 3500, 3000, 2500}) * scale;
        Eigen::MatrixXd c(4, 4);
        c << 2, -1, 0.5, -0.2, -1, 2, -1, 0.4, 0.5, -1, 2, -0.8, -0.2, 0.4, -0.8, 1.2;
        return Eigen::MatrixXd((m + coupling * c) * w);
    };
    b.frames = {frame(FrameAxis::x, 0, full(1.0, 300)),  frame(FrameAxis::x, 6, full(0.6, 100)),
                frame(FrameAxis::x, 13, full(1.3, 500)), frame(FrameAxis::y, 0, full(0.9, 200)),
                frame(FrameAxis::y, 9, full(0.5, 0)),    frame(FrameAxis::y, 21, full(1.1, 400))};
    return b;
}

TEST(ModalModel, ModesOfAnIrregularBuildingAreMassOrthonormalAndHoldTheWholeMass) {
    const BuildingModel b = irregular_building(false);
    const sisma::ModalResults r = sisma::modal_analysis(b);
    ASSERT_EQ(r.problem, "");
    const long n = 4, size = 12;
    ASSERT_EQ(static_cast<long>(r.modes.size()), size);
    Eigen::MatrixXd phi(size, size);
    Eigen::VectorXd m(size);
    for (long s = 0; s < n; ++s) {
        m(3 * s) = m(3 * s + 1) = r.masses[static_cast<std::size_t>(s)].mass;
        m(3 * s + 2) = r.masses[static_cast<std::size_t>(s)].rotational_inertia;
    }
    for (long j = 0; j < size; ++j)
        for (long s = 0; s < n; ++s) {
            const sisma::ShapeRow& row = r.modes[static_cast<std::size_t>(j)].shape[static_cast<std::size_t>(s)];
            phi(3 * s, j) = row.dx;
            phi(3 * s + 1, j) = row.dy;
            phi(3 * s + 2, j) = row.rotation;
        }
    // φᵀ·M·φ = I, φᵀ·K·φ = diag(ω²) (K in kN/m: t/m times g).
    const Eigen::MatrixXd k = sisma::building_stiffness(b) * sisma::gravity;
    EXPECT_LT((phi.transpose() * m.asDiagonal() * phi - Eigen::MatrixXd::Identity(size, size)).cwiseAbs().maxCoeff(),
              1e-12);
    Eigen::VectorXd omega2(size);
    for (long j = 0; j < size; ++j) omega2(j) = r.modes[static_cast<std::size_t>(j)].omega_squared;
    const Eigen::MatrixXd kk = phi.transpose() * k * phi;
    EXPECT_LT((kk - Eigen::MatrixXd(omega2.asDiagonal())).cwiseAbs().maxCoeff(), 1e-10 * omega2.maxCoeff());

    // The participating masses of all modes add up to the whole in each direction;
    // the periods fall; each mode's largest component is positive.
    const Mode& last = r.modes.back();
    EXPECT_NEAR(last.cumulative_mass_ratio.x, 1, 1e-12);
    EXPECT_NEAR(last.cumulative_mass_ratio.y, 1, 1e-12);
    EXPECT_NEAR(last.cumulative_mass_ratio.rotation, 1, 1e-12);
    EXPECT_NEAR(r.total_mass.x, 400, 1e-12);
    for (long j = 0; j < size; ++j) {
        if (j > 0) {
            EXPECT_GT(r.modes[static_cast<std::size_t>(j - 1)].period, r.modes[static_cast<std::size_t>(j)].period);
        }
        const Eigen::VectorXd v = phi.col(j);
        Eigen::Index at;
        v.cwiseAbs().maxCoeff(&at);
        EXPECT_GT(v(at), 0) << "mode " << j + 1;
    }
}

TEST(ModalModel, TechnicalAndSiUnitsGiveTheSamePeriods) {
    const sisma::ModalResults tech = sisma::modal_analysis(irregular_building(false));
    const sisma::ModalResults si = sisma::modal_analysis(irregular_building(true));
    ASSERT_EQ(tech.problem, "");
    ASSERT_EQ(si.problem, "");
    for (std::size_t j = 0; j < tech.modes.size(); ++j) {
        EXPECT_NEAR(si.modes[j].period, tech.modes[j].period, 1e-12 * tech.modes[j].period);
        EXPECT_NEAR(si.modes[j].mass_ratio.x, tech.modes[j].mass_ratio.x, 1e-12);
        EXPECT_NEAR(si.modes[j].shape.back().dx, tech.modes[j].shape.back().dx, 1e-12);
    }
}

TEST(ModalModel, BuildingThatCannotBeAnalysedSaysWhichStoreyAndWhy) {
    const Eigen::MatrixXd k3 = shear_matrix({3000, 2500, 2000});
    auto building = [&] {
        BuildingModel b = storeys(3, 80, 0, 0, 4);
        b.frames = {frame(FrameAxis::x, -5, k3), frame(FrameAxis::x, 5, k3), frame(FrameAxis::y, -5, k3),
                    frame(FrameAxis::y, 5, k3)};
        return b;
    };
    struct Case {
        const char* what;
        std::function<void(BuildingModel&)> change;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"weight nil", [](BuildingModel& b) { b.storeys[1].weight = 0; }, "il piano 2 ha peso nullo o negativo"},
        {"radius nil", [](BuildingModel& b) { b.storeys[2].radius_of_gyration = 0; }, "il piano 3 ha raggio d'inerzia nullo"},
        {"matrix of another building",
         [](BuildingModel& b) { b.frames[2].lateral_stiffness = Eigen::MatrixXd::Identity(2, 2); },
         "la rigidezza laterale del telaio \"Y\" ha 2 righe e 2 colonne, l'edificio ha 3 piani"},
        {"no frame along y", [](BuildingModel& b) { b.frames.resize(2); },
         "il piano 3 non ha rigidezza laterale in direzione y"},
        // Storey 2 of the x frames has no stiffness: storeys 2 and 3 slide together on storey 1.
        {"storey without x stiffness",
         [](BuildingModel& b) {
             b.frames[0].lateral_stiffness = b.frames[1].lateral_stiffness = shear_matrix({3000, 0, 2000});
         },
         "il piano 2 non ha rigidezza laterale in direzione x"},
        {"every frame through the centroid",
         [&](BuildingModel& b) { b.frames = {frame(FrameAxis::x, 0, k3), frame(FrameAxis::y, 0, k3)}; },
         "il piano 3 non ha rigidezza torsionale"},
    };
    for (const Case& c : cases) {
        BuildingModel b = building();
        c.change(b);
        const sisma::ModalResults r = sisma::modal_analysis(b);
        EXPECT_EQ(r.problem, c.problem) << c.what;
        EXPECT_TRUE(r.modes.empty()) << c.what;
    }
}

}  // namespace
