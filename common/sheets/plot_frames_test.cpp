#include "sheets/plot_frames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace telai::plot;

// A fixed-ended beam of 6 m under 12 t/m: -36 at the ends, +18 at midspan; a
// propped cantilever's extreme stands at 5/8 of the span from the fixed end.
TEST(MemberMoment, ParabolaOfTheLoadBetweenTheEndMoments) {
    const double q = 12, l = 6, ends = -q * l * l / 12, load = q * l * l / 8;
    const MemberDiagram d = moment_diagram(ends, ends, load, 16);
    EXPECT_DOUBLE_EQ(d.values.front(), ends);
    EXPECT_DOUBLE_EQ(d.values.back(), ends);
    EXPECT_DOUBLE_EQ(d.values[8], q * l * l / 24);
    SpanExtreme e;
    ASSERT_TRUE(span_extreme(ends, ends, load, e));
    EXPECT_DOUBLE_EQ(e.fraction, 0.5);
    EXPECT_DOUBLE_EQ(e.value, q * l * l / 24);

    ASSERT_TRUE(span_extreme(-q * l * l / 8, 0, load, e));
    EXPECT_NEAR(e.fraction, 5.0 / 8, 1e-12);
    EXPECT_NEAR(e.value, 9 * q * l * l / 128, 1e-9);

    // No load, or an extreme at an end: nothing inside the span.
    EXPECT_FALSE(span_extreme(-3, 5, 0, e));
    EXPECT_FALSE(span_extreme(0, -40, 4, e));
    EXPECT_EQ(moment_diagram(-3, 5, 0).stations.size(), 2u);
}

// A cantilever along x whose tip goes up by v and turns by 1.5 v / L, as under a
// load at its tip: the line leaves the clamp flat and reaches the tip's movement.
TEST(MemberDeflection, CubicThroughTheEndMovements) {
    const MemberAxis m({0, 0}, {4, 0});
    const double v = 0.2;
    const auto line = deflected_member(m, {0, 0, 0}, {0.05, v, 1.5 * v / 4}, 8);
    ASSERT_EQ(line.size(), 9u);
    EXPECT_DOUBLE_EQ(line.front().x, 0);
    EXPECT_DOUBLE_EQ(line.front().y, 0);
    EXPECT_NEAR(line.back().x, 4.05, 1e-12);
    EXPECT_NEAR(line.back().y, v, 1e-12);
    EXPECT_NEAR(line[4].y, v * 5 / 16, 1e-12);              // (3 t^2 - t^3) v / 2 at midspan

    // A vertical member's transverse axis points to the left.
    const MemberAxis column({0, 0}, {0, 3});
    EXPECT_NEAR(column.beside(0.5, 1).x, -1, 1e-12);
    EXPECT_EQ(column.side_of(1), Side::left);
    EXPECT_EQ(column.side_of(-1), Side::right);
}

TEST(DrawingScales, MagnificationIsARoundNumber) {
    EXPECT_DOUBLE_EQ(magnification(0.0123, 1.0), 50);
    EXPECT_DOUBLE_EQ(magnification(0.001, 1.0), 1000);
    EXPECT_DOUBLE_EQ(magnification(4, 1.0), 0.2);
    EXPECT_EQ(magnification(0, 1.0), 0);
    EXPECT_EQ(magnification(INFINITY, 1.0), 0);
    EXPECT_EQ(magnification_note(200), "Deformata amplificata 200 volte");
    EXPECT_EQ(magnification_note(0), "Spostamenti nulli");
    EXPECT_DOUBLE_EQ(diagram_scale(20, 1.5), 0.075);
    EXPECT_EQ(diagram_scale(0, 1.5), 0);
}

// Every constraint code draws its symbol: the shapes stay beside the node, the
// springs carry their texts.
TEST(SupportSymbol, EachConstraintHasItsSymbolAndEachSpringItsText) {
    const Restraint f = Restraint::free, x = Restraint::fixed, c = Restraint::spring;
    const Restraint options[3] = {f, x, c};
    for (Restraint h : options)
        for (Restraint v : options)
            for (Restraint r : options) {
                Page page;
                Support s{h, v, r, "kx", "ky", "kr"};
                draw_support(page, {1, 2}, s);
                EXPECT_EQ(page.shapes.empty(), !s.any());
                const std::size_t springs = (h == c) + (v == c) + (r == c);
                EXPECT_EQ(page.labels.size(), springs);
                for (const Shape& shape : page.shapes) {
                    const auto* g = std::get_if<Glyph>(&shape);
                    ASSERT_NE(g, nullptr);
                    EXPECT_DOUBLE_EQ(g->at.x, 1);
                    for (const auto& path : g->paths)
                        for (Offset o : path) EXPECT_LE(std::hypot(o.dx, o.dy), 12.0);
                }
            }
}

}  // namespace
