// Member stiffness terms against E I / L and the members meeting at each node.
#include "stiffness.h"

#include <gtest/gtest.h>

#include "frame_fixture.h"

namespace {

using mistro::testing::make;

TEST(MistroMemberTerms, StiffnessesAreEIOverLengthAndTheNodeSumsTheirMembers) {
    auto m = make(2, {6.0f, 4.0f}, 3.0f, {{0.3f, 0.6f}, {0.4f, 0.4f}});
    mistro::compute_member_terms(m->frame, m->terms);
    const double e = 3.0e6, ib = 0.3 * 0.216 / 12, ic = 0.4 * 0.064 / 12;
    EXPECT_NEAR(m->terms.beam_stiffness(1, 1), e * ib / 6, 1e-3);
    EXPECT_NEAR(m->terms.beam_stiffness(2, 2), e * ib / 4, 1e-3);
    EXPECT_NEAR(m->terms.column_stiffness(3, 2), e * ic / 3, 1e-3);
    // Inner node of the lower floor: column below, two beams, column above.
    EXPECT_NEAR(m->terms.node_stiffness_sum(2, 1), e * ic / 3 * 2 + e * ib / 6 + e * ib / 4, 0.01);
    // Corner node of the top floor: column below and one beam.
    EXPECT_NEAR(m->terms.node_stiffness_sum(3, 2), e * ic / 3 + e * ib / 4, 0.01);
    EXPECT_NEAR(m->terms.storey_lateral_sum(1), 3 * e * ic / 27, 1e-3);
}

}  // namespace
