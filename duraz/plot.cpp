#include "plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sheets/plot_figures.h"

namespace duraz {

using telai::plot::Point;
using telai::plot::report_figure_with_unit;
using telai::plot::Side;

namespace {

// The level's field of the report line "    h =###.## m    gamma =##.###".
const char* level_field = "h =###.## m";

// The shear of each storey, at its floor number (nothing at 0).
std::vector<float> storey_shears(const StoreyData& d, const StoreyForces& f) {
    std::vector<float> shear(static_cast<std::size_t>(d.storey_count) + 1, 0.0f);
    for (long i = 1; i <= d.storey_count; ++i) shear[static_cast<std::size_t>(i)] = f.storeys(i).shear;
    return shear;
}

float largest_size(const std::vector<float>& values) {
    float most = 0;
    for (float v : values)
        if (std::isfinite(v)) most = std::max(most, std::abs(v));
    return most;
}

}  // namespace

// The elevation is drawn to the scale of the levels; its width, which the data do
// not give, is a third of the height. Forces and shears are drawn to a scale of
// their own: the largest force is an arrow as long as half that width, the largest
// shear a bar as wide as it.
telai::plot::Page storey_forces_page(const StoreyData& d, const Settings& settings, const StoreyForces& f) {
    namespace plot = telai::plot;
    plot::Page page;
    page.title = "Forze sismiche e tagli di piano";
    const long n = d.storey_count;
    const std::string& force_template = settings.units.force_template;

    double lowest = 0, highest = 0;
    for (long i = 1; i <= n; ++i) {
        lowest = std::min(lowest, static_cast<double>(f.storeys(i).level));
        highest = std::max(highest, static_cast<double>(f.storeys(i).level));
    }
    const double height = highest - lowest;
    const double width = height > 0 ? height / 3 : 4;

    // The elevation: the ground, the two sides and each floor.
    page.line({-0.15 * width, 0}, {1.15 * width, 0}, plot::pens::outline);
    page.line({0, lowest}, {0, highest}, plot::pens::outline);
    page.line({width, lowest}, {width, highest}, plot::pens::outline);
    for (long i = 1; i <= n; ++i) {
        const double level = f.storeys(i).level;
        page.line({0, level}, {width, level}, plot::pens::outline);
    }

    // The forces, pointing at the floors from the left.
    std::vector<float> forces;
    for (long i = 1; i <= n; ++i) forces.push_back(f.storeys(i).force);
    const float most_force = largest_size(forces);
    for (long i = 1; i <= n; ++i) {
        const double level = f.storeys(i).level;
        const float force = f.storeys(i).force;
        const double length = most_force > 0 ? 0.5 * width * force / most_force : 0;
        page.arrow({-length, level}, {0, level}, plot::pens::load,
                   "F = " + report_figure_with_unit(force_template, force), Side::above);
    }

    // The floors' levels and weights, on the right of the elevation.
    for (long i = n; i >= 1; --i) {
        const Point corner{width, f.storeys(i).level};
        page.label(corner, "piano " + std::to_string(i) + "  h = " +
                               report_figure_with_unit(level_field, f.storeys(i).level) + "  W = " +
                               report_figure_with_unit(settings.units.weight_template, d.storey_weight(i), 2),
                   Side::above_right);
    }

    // The shears: a bar for each storey, from the floor below to its own floor.
    const std::vector<float> shear = storey_shears(d, f);
    const float most_shear = largest_size(shear);
    const double axis = 2.6 * width;
    std::vector<Point> diagram{{axis, highest}};
    for (long i = n; i >= 1; --i) {
        const double v = std::isfinite(shear[static_cast<std::size_t>(i)]) && most_shear > 0
                             ? width * shear[static_cast<std::size_t>(i)] / most_shear : 0;
        const double top = f.storeys(i).level, bottom = i > 1 ? f.storeys(i - 1).level : 0;
        diagram.push_back({axis + v, top});
        diagram.push_back({axis + v, bottom});
    }
    diagram.push_back({axis, 0});
    page.polygon(diagram, plot::pens::result, {0.80, 0.92, 0.82});
    page.line({axis, lowest}, {axis, highest}, plot::pens::axis);
    for (long i = n; i >= 1; --i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const double v = std::isfinite(shear[k]) && most_shear > 0 ? width * shear[k] / most_shear : 0;
        const double middle = (f.storeys(i).level + (i > 1 ? f.storeys(i - 1).level : 0)) / 2;
        plot::Label& l = page.label({axis + v, middle}, "V = " + report_figure_with_unit(force_template, shear[k]),
                                    v < 0 ? Side::left : Side::right);
        l.colour = plot::colours::result;
    }
    return page;
}

}  // namespace duraz
