#include "plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sheets/plot_figures.h"

namespace zento {

using telai::plot::Point;
using telai::plot::report_figure;
using telai::plot::Side;

namespace {

// The fields of the report: coordinates and radius "###.##", the area "####.##".
const char* length_field = "###.##";
const char* area_field = "Area =####.## m2";

Point vertex(const Plan& p, long i) { return {p.vertex_x(i), p.vertex_y(i)}; }

// The outward normal of the edge a-b, unit length: on the right of the way for a
// plan numbered counter-clockwise (area > 0), on the left otherwise.
Point outward_normal(Point a, Point b, bool counter_clockwise) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double n = std::hypot(dx, dy);
    if (!(n > 0)) return {0, 0};
    return counter_clockwise ? Point{dy / n, -dx / n} : Point{-dy / n, dx / n};
}

// A vertex number goes outside the plan, along the bisector of its corner.
Side vertex_side(const Plan& p, const PlanResults& r, long i) {
    const long before = i == 1 ? p.n : i - 1, after = i == p.n ? 1 : i + 1;
    const bool ccw = r.area > 0;
    const Point n1 = outward_normal(vertex(p, before), vertex(p, i), ccw);
    const Point n2 = outward_normal(vertex(p, i), vertex(p, after), ccw);
    double dx = n1.x + n2.x, dy = n1.y + n2.y;
    if (std::hypot(dx, dy) < 1e-9) {   // a spike: back along the edge
        dx = n1.x;
        dy = n1.y;
    }
    const Side side = telai::plot::side_toward(dx, dy);
    return side == Side::centre ? Side::above_right : side;
}

// The extreme vertices of the plan in x and in y.
struct Extremes {
    long left = 1, right = 1, bottom = 1, top = 1;
};

Extremes extremes(const Plan& p) {
    Extremes e;
    for (long i = 2; i <= p.n; ++i) {
        if (p.vertex_x(i) < p.vertex_x(e.left)) e.left = i;
        if (p.vertex_x(i) > p.vertex_x(e.right)) e.right = i;
        if (p.vertex_y(i) < p.vertex_y(e.bottom)) e.bottom = i;
        if (p.vertex_y(i) > p.vertex_y(e.top)) e.top = i;
    }
    return e;
}

// A length as the report would print it: the difference rounded to single
// precision, then written with the coordinates' field (a length beyond the
// single-precision range shows as "***", it stops nothing).
std::string length_text(float from, float to) {
    return report_figure(length_field, static_cast<float>(telai::x(to) - telai::x(from)));
}

}  // namespace

telai::plot::Page plan_page(int plan_number, const Plan& p, const PlanResults& r) {
    namespace plot = telai::plot;
    plot::Page page;
    page.title = "Pianta " + std::to_string(plan_number);
    page.notes.push_back("Area = " + plot::report_figure_with_unit(area_field, r.area) +
                         "    r = " + report_figure(length_field, r.gyration_radius) + " m");

    std::vector<Point> outline;
    for (long i = 1; i <= p.n; ++i) outline.push_back(vertex(p, i));
    page.polyline(outline, plot::pens::outline, true);

    const Point centroid{r.centroid_x, r.centroid_y};
    const double radius = r.gyration_radius;
    page.circle(centroid, radius, plot::pens::result);
    page.marker(centroid, plot::MarkerShape::ring_cross, plot::pens::result, 3.0);

    // The extents: the width below the plan, the depth on its left.
    const Extremes e = extremes(p);
    const Point lower_left{p.vertex_x(e.left), p.vertex_y(e.bottom)};
    page.dimension(vertex(p, e.left), vertex(p, e.right), {1, 0}, lower_left, -10,
                   length_text(p.vertex_x(e.left), p.vertex_x(e.right)));
    page.dimension(vertex(p, e.bottom), vertex(p, e.top), {0, 1}, lower_left, 10,
                   length_text(p.vertex_y(e.bottom), p.vertex_y(e.top)));

    for (long i = 1; i <= p.n; ++i) {
        page.marker(vertex(p, i), plot::MarkerShape::dot, plot::pens::outline, 1.2);
        page.label(vertex(p, i), std::to_string(i), vertex_side(p, r, i)).bold = true;
    }
    plot::Label& g = page.label(centroid, "G  x = " + report_figure(length_field, r.centroid_x) +
                                              "  y = " + report_figure(length_field, r.centroid_y),
                                Side::above_right);
    g.colour = plot::colours::result;
    g.gap_mm = 2;
    const double diagonal = 0.70710678118654752;
    plot::Label& radius_label = page.label({centroid.x + radius * diagonal, centroid.y - radius * diagonal},
                                           "r = " + report_figure(length_field, r.gyration_radius) + " m",
                                           Side::below_right);
    radius_label.colour = plot::colours::result;
    return page;
}

}  // namespace zento
