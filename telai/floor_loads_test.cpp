#include "floor_loads.h"

#include <gtest/gtest.h>

namespace catena {
namespace {

// A braced portal of two storeys (3.5 and 3 m): the beams at the two floor
// levels carry the floors, a diagonal brace and the columns do not; a beam
// half a centimetre off its floor level still stands at it.
TEST(FloorBeams, KorvelBeamsAreTheMembersLevelAtAFloorNeverABrace) {
    BuildingInput building;
    building.storeys.resize(2);
    building.storeys[0].height = 3.5f;
    building.storeys[1].height = 3.0f;
    Frame frame;
    frame.input.program = FrameProgram::korvel;
    frame.input.influence_width = {2.0f, 4.0f};
    const std::vector<Point> nodes = {{0, 1}, {0, 4.5f}, {6, 4.505f}, {6, 1}, {0, 7.5f}, {6, 7.5f}};
    for (const Point& p : nodes) frame.korvel.nodes.push_back({p.x, p.y, "000", {}});
    frame.korvel.members = {{1, 2, 1}, {2, 3, 1}, {4, 3, 1}, {1, 3, 2}, {2, 5, 1}, {3, 6, 1}, {5, 6, 1}};
    const std::vector<std::vector<FloorBeam>> beams = floor_beams(frame, building);
    ASSERT_EQ(beams.size(), 2u);
    ASSERT_EQ(beams[0].size(), 1u);
    EXPECT_EQ(beams[0][0].number, 2);
    EXPECT_EQ(beams[0][0].length, 6.0f);
    ASSERT_EQ(beams[1].size(), 1u);
    EXPECT_EQ(beams[1][0].number, 7);
    // The floors' loads: each storey's width times its area load.
    EXPECT_EQ(beam_loads(frame, {0.5f, 0.25f}), (std::vector<float>{1.0f, 1.0f}));
}

// MISTRO's beams are its spans with a section: a span without a beam (B = 0)
// carries nothing.
TEST(FloorBeams, AMistroSpanWithoutABeamCarriesNoFloor) {
    BuildingInput building;
    building.storeys.resize(1);
    Frame frame;
    frame.mistro.section_types = {{0.3f, 0.5f}, {0.0f, 0.5f}};
    frame.mistro.span_lengths = {5, 4, 6};
    frame.mistro.beam_sections = {{1, 2, 1}};
    const std::vector<std::vector<FloorBeam>> beams = floor_beams(frame, building);
    ASSERT_EQ(beams[0].size(), 2u);
    EXPECT_EQ(beams[0][0].number, 1);
    EXPECT_EQ(beams[0][1].number, 3);
    EXPECT_EQ(beams[0][1].length, 6.0f);
}

}  // namespace
}  // namespace catena
