/*
 * Checks compute_plan on one L-shaped outline numbered both ways round: only the area changes
 * sign, since in the centroid and the radius the signs of the moments and of the area cancel.
 */
#include "geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rectangles 6 x 2 and 2 x 3: A = 18, G = (7/3, 11/6), polar moment about G 87.5.
TEST(ZentoPlanGeometry, LShapedPlanAgainstItsCompositeRectangles) {
    for (bool clockwise : {false, true}) {
        zento::Plan p;
        const float xs[] = {0, 6, 6, 2, 2, 0}, ys[] = {0, 0, 2, 2, 5, 5};
        p.n = 6;
        for (long i = 1; i <= 6; ++i) {
            // Clockwise, point i goes to place 7 - i: the first becomes vertex 6.
            const long k = clockwise ? 7 - i : i;
            p.vertex_x(k) = xs[i - 1];
            p.vertex_y(k) = ys[i - 1];
        }
        const zento::PlanResults r = zento::compute_plan(p);
        EXPECT_FLOAT_EQ(r.area, clockwise ? -18.0f : 18.0f);
        EXPECT_NEAR(r.centroid_x, 7.0 / 3.0, 1e-5);
        EXPECT_NEAR(r.centroid_y, 11.0 / 6.0, 1e-5);
        EXPECT_NEAR(r.gyration_radius, std::sqrt(87.5 / 18.0), 1e-5);
    }
}

}  // namespace
