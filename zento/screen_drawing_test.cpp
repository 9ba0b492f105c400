#include "screen_drawing.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry.h"
#include "testing/lit_extent.h"

namespace {

using telai::GraphicsScreen;

zento::Plan plan_of(const std::vector<std::pair<float, float>>& vertices) {
    zento::Plan p;
    p.n = static_cast<long>(vertices.size());
    for (long i = 1; i <= p.n; ++i) {
        p.vertex_x(i) = vertices[static_cast<std::size_t>(i - 1)].first;
        p.vertex_y(i) = vertices[static_cast<std::size_t>(i - 1)].second;
    }
    return p;
}

// The plan drawn with its own results, as the run draws it.
void draw(GraphicsScreen& s, const zento::Plan& p) { zento::draw_plan_on(s, p, zento::compute_plan(p)); }

GraphicsScreen plan_screen() {
    GraphicsScreen s;
    EXPECT_TRUE(s.set_mode(2));
    return s;
}

using Extent = telai::testing::LitExtent;
using telai::testing::lit_extent;

// s = 10 / 0.09: the window is 21.11 m wide and 10 m high.
TEST(ZentoPlanDrawing, SquareTouchesTopAndBottomAndIsCentredAcross) {
    GraphicsScreen s = plan_screen();
    draw(s, plan_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    const Extent e = lit_extent(s);
    EXPECT_EQ(e.first_row, 56);
    EXPECT_EQ(e.last_row, 199);
    // 10 m of 21.11 m over 639 pixel steps: about 303 pixels, centred on 319.5.
    EXPECT_NEAR(e.last_col - e.first_col, 10.0 / (0.19 * 10 / 0.09) * 639, 1.0);
    EXPECT_LE(std::abs((e.first_col + e.last_col) - 639), 1);
    EXPECT_EQ(s.lit_count(e.first_col, 56, e.last_col, 56), e.last_col - e.first_col + 1);
    EXPECT_EQ(s.lit_count(e.first_col, 56, e.first_col, 199), 144);
}

// s = 30 / 0.19: the window is 30 m wide and 14.2 m high.
TEST(ZentoPlanDrawing, LongPlanTouchesLeftAndRightAndIsCentredUpDown) {
    GraphicsScreen s = plan_screen();
    draw(s, plan_of({{0, 0}, {30, 0}, {30, 5}, {0, 5}}));
    const Extent e = lit_extent(s);
    EXPECT_EQ(e.first_col, 0);
    EXPECT_EQ(e.last_col, 639);
    EXPECT_NEAR(e.last_row - e.first_row, 5.0 / (0.09 * 30 / 0.19) * 143, 1.0);
    EXPECT_LE(std::abs((e.first_row + e.last_row) - (56 + 199)), 1);
}

TEST(ZentoPlanDrawing, CrossIsOneMetreEachWayWhateverTheScale) {
    GraphicsScreen s = plan_screen();
    draw(s, plan_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // The centroid (5, 5) lies in the middle of the area, where the window (still
    // set after the drawing) puts it.
    const telai::Pixel g = s.to_pixel(5.0f, 5.0f);
    const int row = static_cast<int>(g.row), col = static_cast<int>(g.col);
    EXPECT_NEAR(row, 127.5, 0.5);
    EXPECT_NEAR(col, 319.5, 0.5);
    const int across = s.lit_count(0, row, 639, row) - 2;   // less the two sides
    const int up_down = s.lit_count(col, 57, col, 198);     // less the top and bottom
    EXPECT_NEAR(across, 1.0 / (0.19 * 10 / 0.09) * 639 + 1, 1.0);  // about 31 pixels
    EXPECT_NEAR(up_down, 1.0 / 10.0 * 143 + 1, 1.0);               // about 15 pixels

    // On a plan of 0.2 m the cross reaches past every edge and is clipped there.
    const zento::Plan tiny = plan_of({{0, 0}, {0.2f, 0}, {0.2f, 0.2f}, {0, 0.2f}});
    draw(s, tiny);
    const zento::PlanResults tiny_results = zento::compute_plan(tiny);
    const telai::Pixel small = s.to_pixel(tiny_results.centroid_x, tiny_results.centroid_y);
    EXPECT_EQ(s.lit_count(0, static_cast<int>(small.row), 639, static_cast<int>(small.row)), 640);
    EXPECT_EQ(s.lit_count(static_cast<int>(small.col), 56, static_cast<int>(small.col), 199), 144);
    EXPECT_EQ(s.lit_count(0, 0, 639, 55), 0);
}

TEST(ZentoPlanDrawing, NothingAboveTheDrawingAreaAndThePreviousPlanErased) {
    GraphicsScreen s = plan_screen();
    s.line_pixels({0, 0}, {639, 55});  // something in the text rows
    draw(s, plan_of({{0, 0}, {30, 0}, {30, 5}, {0, 5}}));
    EXPECT_EQ(s.lit_count(0, 0, 639, 55), 0);
    draw(s, plan_of({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(s.lit_count(0, 0, 0, 199), 0);  // the long plan's left edge is gone
}

TEST(ZentoPlanDrawing, OutlineClosesFromTheLastVertex) {
    GraphicsScreen s = plan_screen();
    // An open triangle would lack its third side: the hypotenuse from (4, 3) to (0, 0).
    draw(s, plan_of({{0, 0}, {4, 0}, {4, 3}}));
    const zento::PlanWindow w = zento::plan_window(plan_of({{0, 0}, {4, 0}, {4, 3}}));
    s.set_window(w.left, w.bottom, w.right, w.top);
    const telai::Pixel mid = s.to_pixel(2.0f, 1.5f);
    EXPECT_TRUE(s.lit(static_cast<int>(mid.col), static_cast<int>(mid.row)) ||
                s.lit(static_cast<int>(mid.col), static_cast<int>(mid.row) + 1) ||
                s.lit(static_cast<int>(mid.col), static_cast<int>(mid.row) - 1));
}

}  // namespace
