// Load terms: fixed-end moments at the nodes, storey shears from the floor forces.
#include "load_terms.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

using mistro::testing::make;

TEST(MistroLoadTerms, FixedEndMomentsGoToBothNodesAndShearsAddFromTheTop) {
    auto m = make(3, {6.0f, 4.0f}, 3.0f, {{0.3f, 0.6f}, {0.4f, 0.4f}});
    m->load.beam_load(1, 2) = 2.0f;   // F = 36 * 2 / 12 = 6
    m->load.beam_load(2, 2) = 3.0f;   // F = 16 * 3 / 12 = 4
    m->load.node_moment(2, 2) = 1.5f;
    m->load.node_moment(3, 1) = -2.0f;  // a node with a moment only
    m->load.floor_force(3) = 5.0f;
    m->load.floor_force(2) = 3.0f;
    m->load.floor_force(1) = 1.0f;
    mistro::compute_load_terms(m->frame, m->load, m->load_terms);
    EXPECT_FLOAT_EQ(m->load_terms.node_load(1, 2), 6.0f);
    EXPECT_FLOAT_EQ(m->load_terms.node_load(2, 2), 1.5f - 6.0f + 4.0f);
    EXPECT_FLOAT_EQ(m->load_terms.node_load(3, 2), -4.0f);
    EXPECT_FLOAT_EQ(m->load_terms.node_load(3, 1), -2.0f);
    EXPECT_FLOAT_EQ(m->load_terms.storey_shear(3), 5.0f);
    EXPECT_FLOAT_EQ(m->load_terms.storey_shear(2), 8.0f);
    EXPECT_FLOAT_EQ(m->load_terms.storey_shear(1), 9.0f);
}

}  // namespace
