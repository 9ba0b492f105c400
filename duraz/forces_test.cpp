/*
 * Checks compute_storey_forces on its own, on two floors small enough to work by hand, with the
 * tables filled in memory instead of read from a data file.
 */
#include "forces.h"

#include <gtest/gtest.h>

namespace {

TEST(DurazStoreyForces, SumsAndGammaFollowTheFloorLevels) {
    duraz::StoreyData d;
    d.storey_count = 2;
    d.storey_height.resize(2);
    d.storey_weight.resize(2);
    d.storey_height(1) = 4; d.storey_height(2) = 3;
    d.storey_weight(1) = 200; d.storey_weight(2) = 100;
    // With every factor at 1 each force is just gamma times the weight.
    for (float& c : d.force_factors) c = 1;
    const duraz::StoreyForces f = duraz::compute_storey_forces(d);
    EXPECT_FLOAT_EQ(f.storeys(2).level, 7.0f);
    EXPECT_FLOAT_EQ(f.weight_sum, 300.0f);
    // 200 * 4 + 100 * 7, with levels, not storey heights.
    EXPECT_FLOAT_EQ(f.weight_level_sum, 1500.0f);
    EXPECT_FLOAT_EQ(f.storeys(1).gamma, 0.8f);           // 4 * 300 / 1500
    EXPECT_FLOAT_EQ(f.storeys(2).force, 140.0f);  // 1.4 * 100
    EXPECT_FLOAT_EQ(f.storeys(2).shear, 140.0f);  // the top floor's force alone
    EXPECT_FLOAT_EQ(f.storeys(1).shear, 300.0f);  // 140 + 0.8 * 200
}

}  // namespace
