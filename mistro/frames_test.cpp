// The separate frames of a data set and the storey shear each one carries.
#include "frames.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame_fixture.h"

namespace {

using mistro::Frames;
using mistro::max_columns;
using mistro::testing::make;

TEST(MistroFrames, ASpanWithoutBeamsInEveryFloorSeparatesTwoFrames) {
    auto m = make(2, {5.0f, 5.0f, 6.0f, 4.0f, 4.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}, {0.0f, 0.0f}});
    // Section type 3 has no size, so its inertia is 0. Span 3 joins columns 3 and 4, so the six
    // columns divide into 1-3 and 4-6.
    for (long j = 1; j <= 2; ++j) m->frame.beam_section(3, j) = 3.0f;
    Frames frames;
    mistro::find_frames(m->frame, frames);
    ASSERT_EQ(frames.frame_count, 2);
    EXPECT_EQ(frames.frame_end(1), 3);
    EXPECT_EQ(frames.frame_end(2), 6);

    // Zero inertia on one floor only: still one frame.
    m->frame.beam_section(3, 2) = 1.0f;
    // Reuses the same Frames on purpose: the count has to start again from 1 and the first end be
    // overwritten, from 3 to 6.
    mistro::find_frames(m->frame, frames);
    ASSERT_EQ(frames.frame_count, 1);
    EXPECT_EQ(frames.frame_end(1), 6);
}

TEST(MistroFrames, EveryColumnCanBeAFrameOfItsOwn) {
    std::vector<float> spans(max_columns - 1, 4.0f);
    // The beams take type 1, which has zero inertia, so every span separates and frame_end is
    // filled up to its last column.
    auto m = make(1, spans, 3.0f, {{0.0f, 0.0f}, {0.4f, 0.4f}});
    Frames frames;
    mistro::find_frames(m->frame, frames);
    EXPECT_EQ(frames.frame_count, max_columns);
    EXPECT_EQ(frames.frame_end(max_columns), max_columns);
}

// Columns 1-2 and 3-5 as two frames over two storeys.
TEST(MistroFrameShears, EachFrameSumsItsOwnColumnsAndTheDriftIsTheFloorDifference) {
    // These beams all have inertia, so the two frames are set by hand and find_frames plays no
    // part.
    auto m = make(2, {5.0f, 5.0f, 5.0f, 5.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}});
    Frames frames;
    frames.frame_count = 2;
    frames.frame_end(1) = 2;
    frames.frame_end(2) = 5;
    mistro::MemberActions actions;
    // The shear encodes its place: 23 is storey 2, column 3. A wrong storey or column therefore
    // changes the sum.
    for (long j = 1; j <= 2; ++j)
        for (long i = 1; i <= 5; ++i) actions.column_shear(i, j) = static_cast<float>(10 * j + i);
    actions.floor_displacement(1) = 0.004f;
    actions.floor_displacement(2) = 0.010f;
    mistro::FrameShears shears;
    mistro::compute_frame_shears(m->frame, frames, actions, shears);
    EXPECT_EQ(shears.frame_shear(1, 1), 11.0f + 12.0f);
    EXPECT_EQ(shears.frame_shear(2, 1), 13.0f + 14.0f + 15.0f);
    EXPECT_EQ(shears.frame_shear(1, 2), 21.0f + 22.0f);
    EXPECT_EQ(shears.frame_shear(2, 2), 23.0f + 24.0f + 25.0f);
    // The first drift is the displacement itself, the second 0.010 - 0.004 = 0.006, compared with
    // a tolerance because the subtraction rounds.
    EXPECT_FLOAT_EQ(shears.relative_displacement(1), 0.004f);
    EXPECT_FLOAT_EQ(shears.relative_displacement(2), 0.006f);
}

}  // namespace
