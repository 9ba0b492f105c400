#include "sheets/plot_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace telai::plot;

TEST(ScaleRule, DenominatorIsTheNextOneOfTheRule) {
    const struct {
        double wanted, denominator;
    } cases[] = {{50, 50}, {50.5, 75}, {76, 100}, {101, 125}, {190, 200}, {260, 300}, {0.3, 0.3}, {7600, 10000}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(standard_denominator(c.wanted), c.denominator) << c.wanted;
}

TEST(ScaleRule, ScaleBarIsTheLongestRoundLengthThatFits) {
    const struct {
        double mm_per_m, metres;
    } cases[] = {{10, 5}, {5, 10}, {20, 2}, {1, 50}, {4, 10}, {250, 0.2}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(scale_bar_length(c.mm_per_m, 50), c.metres) << c.mm_per_m;
}

Page rectangle(double width, double height) {
    Page page;
    page.polyline({{0, 0}, {width, 0}, {width, height}, {0, height}}, pens::outline, true);
    return page;
}

bool inside(PaperPoint p, const Box& b) {
    return p.x >= b.left - 1e-9 && p.x <= b.right + 1e-9 && p.y >= b.top - 1e-9 && p.y <= b.bottom + 1e-9;
}

// One scale for x and y, y upward, the model whole inside its area.
TEST(Layout, WideAndTallModelsKeepTheirProportionsInsideTheArea) {
    for (const auto& [w, h] : {std::pair{40.0, 10.0}, std::pair{10.0, 40.0}, std::pair{0.02, 0.01}, std::pair{3e4, 1e4}}) {
        const LaidOutPage out = lay_out(rectangle(w, h), {});
        const Mapping& m = out.mapping;
        const PaperPoint a = m({0, 0}), c = m({w, h});
        EXPECT_NEAR((c.x - a.x) / (a.y - c.y), w / h, 1e-9 * w / h);
        EXPECT_TRUE(inside(a, model_area()) && inside(c, model_area())) << w << " x " << h;
        EXPECT_DOUBLE_EQ(m.mm_per_m * m.denominator, 1000);
    }
}

TEST(Layout, OnePointAndPointsOnALineHaveAFiniteScale) {
    Page point;
    point.marker({5, 5}, MarkerShape::dot, pens::outline);
    point.label({5, 5}, "1");
    Page line;
    line.polyline({{0, 2}, {6, 2}, {12, 2}}, pens::outline);
    for (const Page& page : {point, line}) {
        const LaidOutPage out = lay_out(page, {});
        EXPECT_TRUE(std::isfinite(out.mapping.mm_per_m) && out.mapping.mm_per_m > 0);
        EXPECT_TRUE(inside(out.mapping({5, 2}), model_area()));
    }
}

// The label's box as laid out, found by its text.
Box box_of(const LaidOutPage& out, const std::string& text) {
    for (const PaperText& t : out.texts)
        if (t.utf8 == text) return t.box;
    ADD_FAILURE() << "no text " << text;
    return {};
}

bool crosses_any_line(const LaidOutPage& out, const Box& box) {
    for (const PaperShape& shape : out.shapes)
        if (const auto* p = std::get_if<PaperPath>(&shape))
            for (std::size_t i = 1; i < p->points.size(); ++i)
                if (segment_crosses(p->points[i - 1], p->points[i], box)) return true;
    return false;
}

// A label asked above a point that a vertical member passes through, and
// labels crowded on one anchor: none over a line, none over another.
TEST(Layout, LabelsStandBesideTheLinesAndEachOther) {
    Page page;
    page.line({0, -5}, {0, 5}, pens::outline);
    page.line({-5, 0}, {5, 0}, pens::outline);
    page.label({0, 0}, "1234", Side::above);
    page.label({0, 0}, "5678", Side::above);
    page.label({0, 0}, "ABCD", Side::right);
    const LaidOutPage out = lay_out(page, {});
    const Box boxes[3] = {box_of(out, "1234"), box_of(out, "5678"), box_of(out, "ABCD")};
    for (const Box& b : boxes) EXPECT_FALSE(crosses_any_line(out, b));
    EXPECT_FALSE(boxes[0].overlaps(boxes[1]));
    EXPECT_FALSE(boxes[0].overlaps(boxes[2]));
    EXPECT_FALSE(boxes[1].overlaps(boxes[2]));
    // The first label gets a free place next to its anchor: beside the vertical
    // line and above the horizontal one.
    const PaperPoint anchor = out.mapping({0, 0});
    EXPECT_LT(boxes[0].bottom, anchor.y);
    const double dx = std::max({boxes[0].left - anchor.x, anchor.x - boxes[0].right, 0.0});
    const double dy = std::max({boxes[0].top - anchor.y, anchor.y - boxes[0].bottom, 0.0});
    EXPECT_LT(std::hypot(dx, dy), 2.0);
}

// More labels on one anchor than there are places round it: those that may be
// left off take only places clear of the others, those that must stay are all
// written.
TEST(Layout, LabelsThatMayBeLeftOffNeverCoverAnother) {
    Page page;
    page.line({-5, 0}, {5, 0}, pens::outline);
    for (int i = 0; i < 60; ++i) page.label({0, 0}, "V" + std::to_string(i), Side::above).may_be_left_off = true;
    page.label({0, 0}, "FISSO", Side::above);
    const LaidOutPage out = lay_out(page, {});
    std::vector<Box> values;
    for (const PaperText& t : out.texts)
        if (t.utf8.starts_with("V")) values.push_back(t.box);
    EXPECT_GT(values.size(), 8u);
    EXPECT_LT(values.size(), 60u);
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t j = i + 1; j < values.size(); ++j) EXPECT_FALSE(values[i].overlaps(values[j])) << i << " " << j;
    box_of(out, "FISSO");
}

// A support drawn under its node: the glyph's offsets are mm on the paper, y
// upward as in the world, whatever the scale.
TEST(Layout, GlyphKeepsItsPaperSizeUnderItsPoint) {
    Page page = rectangle(10, 10);
    page.glyph({0, 0}, {{{0, 0}, {-2, -3}, {2, -3}}}, pens::outline, true);
    const LaidOutPage out = lay_out(page, {});
    const PaperPoint node = out.mapping({0, 0});
    const PaperPath* triangle = nullptr;
    for (const PaperShape& shape : out.shapes)
        if (const auto* p = std::get_if<PaperPath>(&shape); p && p->closed && p->points.size() == 3 && !triangle) triangle = p;
    ASSERT_NE(triangle, nullptr);
    EXPECT_NEAR(triangle->points[0].x, node.x, 1e-9);
    EXPECT_NEAR(triangle->points[1].x, node.x - 2, 1e-9);
    EXPECT_NEAR(triangle->points[1].y, node.y + 3, 1e-9);   // below the node on the sheet
    EXPECT_NEAR(triangle->points[2].x, node.x + 2, 1e-9);
}

TEST(Layout, TitleBlockTellsTheScaleAndTheSheet) {
    Page page = rectangle(20, 10);
    page.title = "Pianta 1";
    page.notes = {"Area = 200.00 m2"};
    const LaidOutPage out = lay_out(page, {.program = "ZENTO", .data = "Dati: d.dat", .number = 2, .count = 3});
    std::vector<std::string> texts;
    for (const PaperText& t : out.texts) texts.push_back(t.utf8);
    for (const char* expected : {"ZENTO", "Dati: d.dat", "Pianta 1", "Area = 200.00 m2", "Foglio 2 di 3"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    const std::string scale = "Scala 1:" + std::to_string(static_cast<int>(out.mapping.denominator));
    EXPECT_NE(std::find(texts.begin(), texts.end(), scale), texts.end()) << scale;
}

// A chart carries its scales on its axes: no scale ratio in the title block, no
// scale bar ("0" and "... m" under its black and white parts) at the lower left.
TEST(Layout, ChartHasNoScale) {
    Page page = rectangle(0.2, 0.1);
    page.to_scale = false;
    const LaidOutPage out = lay_out(page, {});
    std::vector<std::string> texts;
    for (const PaperText& t : out.texts) texts.push_back(t.utf8);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Scale sugli assi"), texts.end());
    for (const std::string& t : texts) EXPECT_TRUE(t.rfind("Scala", 0) != 0 && t != "0" && t.find(" m") == std::string::npos) << t;
}

}  // namespace
