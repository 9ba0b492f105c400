/*
 * Checks which screen mode the trial keeps and where the members of a frame land on the screen.
 * The drawing tests build a small frame from literal node and member lists, draw it on a screen
 * already set to a graphics mode, then measure the lit pixels: first and last row and column, and
 * their count. The expected extents follow from the 5 : 3 window centred on the frame, so a change
 * to its proportions or centring shows up here as shifted edges.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "screen_drawing_parts.h"
#include "testing/lit_extent.h"
#include "testing/screen_modes.h"

namespace {

using telai::GraphicsScreen;

using telai::testing::ScreenModes;

// A frame given by its nodes and its members (pairs of node numbers).
struct TestFrame {
    korvel::Frame frame;
    TestFrame(std::initializer_list<std::pair<float, float>> nodes,
              std::initializer_list<std::pair<long, long>> members) {
        korvel::Frame& f = frame;
        for (const auto& n : nodes) {
            // Nodes are numbered from 1 in list order, so the count is raised before it serves as
            // the index; the member pairs refer to these numbers.
            ++f.node_count;
            f.node_x(f.node_count) = n.first;
            f.node_y(f.node_count) = n.second;
        }
        for (const auto& m : members) {
            ++f.member_count;
            f.start(f.member_count) = m.first;
            f.end(f.member_count) = m.second;
        }
    }
    bool draw(GraphicsScreen& s) const { return korvel::draw_members(s, frame); }
};

using Extent = telai::testing::LitExtent;
using telai::testing::lit_extent;

GraphicsScreen screen_in(int mode) {
    // This setting lasts only until the function returns, so the mode has to be set on the screen
    // before then.
    ScreenModes all(std::nullopt);
    GraphicsScreen s;
    EXPECT_TRUE(s.set_mode(mode));
    return s;
}

TEST(KorvelScreenModeTrial, BestAcceptedModeInTheOrderOfTrial) {
    struct Case { std::optional<std::string> setting; int mode; };
    // The order of trial decides, not the order in the setting: "3,2" gives 2 because 2 is tried
    // before 3. "1,4" gives 0 because neither mode is among those tried.
    const Case cases[] = {
        {std::nullopt, 12}, {"2,11", 11}, {"2", 2}, {"3,2", 2}, {"3,8", 8}, {"3", 3}, {"", 0}, {"1,4", 0},
    };
    for (const Case& c : cases) {
        ScreenModes modes(c.setting);
        GraphicsScreen s;
        EXPECT_EQ(korvel::find_screen_mode(s), c.mode) << c.setting.value_or("(unset)");
        EXPECT_EQ(s.mode(), c.mode);
    }
}

// xmax = xmin: the scale comes from the height; x = 3 falls on the middle column.
TEST(KorvelFrameDrawing, VerticalLineOfNodesInTheMiddleOfTheScreen) {
    for (int mode : {12, 2}) {
        GraphicsScreen s = screen_in(mode);
        ASSERT_TRUE(TestFrame({{3, 0}, {3, 4}, {3, 9}}, {{1, 2}, {2, 3}}).draw(s));
        const Extent e = lit_extent(s);
        EXPECT_EQ(e.first_col, e.last_col) << mode;
        EXPECT_NEAR(e.first_col, 319.5, 0.5) << mode;
        EXPECT_EQ(e.first_row, 0);
        EXPECT_EQ(e.last_row, s.height() - 1);
        // One lit pixel per row: the two members meet at node 2 without a gap.
        EXPECT_EQ(e.count, s.height());
    }
}

// 20 m x 3 m: f = 20 / 0.125 = 160, the window is 20 m x 12 m; 2 m x 30 m: f = 400,
// the window 50 m x 30 m.
TEST(KorvelFrameDrawing, WideFrameFillsTheWidthTallOneTheHeight) {
    GraphicsScreen s = screen_in(12);
    const TestFrame wide({{0, 0}, {0, 3}, {20, 3}, {20, 0}}, {{1, 2}, {2, 3}, {3, 4}});
    ASSERT_TRUE(wide.draw(s));
    Extent e = lit_extent(s);
    EXPECT_EQ(e.first_col, 0);
    EXPECT_EQ(e.last_col, 639);
    // The 3 m height takes a quarter of the 12 m window, about 120 of the 479 row steps.
    EXPECT_NEAR(e.last_row - e.first_row, 3.0 / 12.0 * 479, 1.0);
    // Equal margins above and below, within one pixel of rounding.
    EXPECT_LE(std::abs(e.first_row + e.last_row - 479), 1);

    // A new screen, so that the wide frame's pixels do not enter the second extent.
    s = screen_in(12);
    const TestFrame tall({{0, 0}, {0, 30}, {2, 30}, {2, 0}}, {{1, 2}, {2, 3}, {3, 4}});
    ASSERT_TRUE(tall.draw(s));
    e = lit_extent(s);
    EXPECT_EQ(e.first_row, 0);
    EXPECT_EQ(e.last_row, 479);
    // 2 m of the 50 m window is about 26 columns.
    EXPECT_NEAR(e.last_col - e.first_col, 2.0 / 50.0 * 639, 1.0);
    EXPECT_LE(std::abs(e.first_col + e.last_col - 639), 1);
}

TEST(KorvelFrameDrawing, OnlyTheMembersAreDrawn) {
    GraphicsScreen s = screen_in(12);
    // Node 3 belongs to no member: it widens the window but draws nothing.
    ASSERT_TRUE(TestFrame({{0, 0}, {0, 3}, {5, 3}}, {{1, 2}}).draw(s));
    const Extent e = lit_extent(s);
    // The 5 m x 3 m frame has the window's own proportions, so member 1-2 lies exactly on the left
    // edge and spans all 480 rows.
    EXPECT_EQ(e.first_col, 0);
    EXPECT_EQ(e.last_col, 0);
    EXPECT_EQ(e.count, 480);
}

TEST(KorvelFrameDrawing, NodesAllAtOnePointAreNotDrawn) {
    GraphicsScreen s = screen_in(12);
    EXPECT_FALSE(TestFrame({{2, 2}, {2, 2}}, {{1, 2}}).draw(s));
    EXPECT_EQ(lit_extent(s).count, 0);
    EXPECT_FALSE(korvel::frame_window(TestFrame({{0, 0}}, {}).frame).drawable);
}

}  // namespace
