#include "modal_design.h"

#include <gtest/gtest.h>

#include <cmath>

namespace catena {
namespace {

// One column end under G1, G2, Q, two modes along x and the torsion along x,
// then one mode and the torsion along y: the design values are the gravity
// cases ± E, E from the CQC of the modes, the torsion added, the directions
// combined as max(Ex + 0.3·Ey, 0.3·Ex + Ey) after each one's 1/(1 - θ).
TEST(ModalDesign, DesignValuesAreTheGravityCasesPlusAndMinusTheCombinedModes) {
    FrameModalForces forces;
    forces.modes[0] = {{1.0}, {0.5}};
    forces.modes[1] = {{2.0}};
    forces.torsion = {std::vector<double>{0.1}, std::vector<double>{0.2}};
    BuildingInput building;
    building.storeys.resize(1);
    building.storeys[0].vertical = VerticalLoads{};
    std::vector<DesignLoadCase> cases(3);
    cases[0].kind = LoadKind::G1;
    cases[1].kind = LoadKind::G2;
    cases[2].kind = LoadKind::Q;
    cases[2].psi2 = 0.3f;
    for (const DesignLoadCase& c : modal_cases(forces)) cases.push_back(c);
    ASSERT_EQ(cases.size(), 8u);
    EXPECT_EQ(cases[3].name, "Ex modo 1");
    EXPECT_EQ(cases[5].name, "Ex torsione");
    EXPECT_EQ(cases[7].name, "Ey torsione");

    // The moment at the column's foot under each case.
    const double M[] = {-2.0, -1.0, -0.5, 3.0, -1.5, 0.4, 2.5, -0.6};
    FrameCaseActions actions;
    MemberDesign column;
    column.kind = MemberDesign::Kind::column;
    column.start.M.given = true;
    actions.members = {column};
    for (double m : M) actions.cases.push_back({MemberCase{{0, 0, m}, {0, 0, 0}}});

    const std::vector<DesignCombination> combinations = modal_combinations(building, cases);
    ASSERT_EQ(combinations.size(), 3u);
    EXPECT_EQ(combinations[0].name, "SLU");
    EXPECT_EQ(combinations[1].name, "SIS+E");
    const std::vector<double> periods = {0.8, 0.3};
    const std::array<double, 2> theta = {1.0, 1.25};
    const MemberDesign design = modal_envelope(actions, cases, combinations, periods, 5, theta).front();

    const double rho = cqc_correlation(0.8, 0.3, 0.05);
    const double Ex = std::sqrt(3.0 * 3.0 + 1.5 * 1.5 - 2 * rho * 3.0 * 1.5) + 0.4;
    const double Ey = 1.25 * (2.5 + 0.6);
    const double E = std::max(Ex + 0.3 * Ey, 0.3 * Ex + Ey);
    const double gravity = -2.0 - 1.0 + 0.3 * -0.5;
    const double fundamental = 1.3 * -2.0 + 1.5 * -1.0 + 1.5 * -0.5;
    EXPECT_FLOAT_EQ(design.start.M.max, static_cast<float>(gravity + E));
    EXPECT_EQ(design.start.M.max_combination, "SIS+E");
    EXPECT_FLOAT_EQ(design.start.M.min, static_cast<float>(std::min(fundamental, gravity - E)));
    EXPECT_FALSE(design.start.N.given);
    // ρ is 1 for a mode with itself, and below it for periods apart.
    EXPECT_DOUBLE_EQ(cqc_correlation(0.5, 0.5, 0.05), 1.0);
    EXPECT_LT(rho, 0.05);
}

}  // namespace
}  // namespace catena
