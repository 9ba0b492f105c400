/*
 * Draws two plan pages for a storey, one for the shear along x and one for the shear along y.
 * storey_pages checks that the needed results exist, and shear_page then reads them without
 * further tests. Everything is placed in the building's own coordinates in metres, and arrows,
 * margins and the torque arc are sized from the PlanBox, so the drawing keeps its proportions for
 * small and large plans. Printed figures pass through report_figure with the field patterns of the
 * report.
 */
#include "plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sheets/plot_figures.h"

namespace quarne {

namespace plot = telai::plot;
using plot::Point;
using plot::report_figure;
using plot::Side;

namespace {

// The fields of the report: frame positions and shares "####.##", the shear
// "####.##", the torque "#####.##", centres and eccentricities "##.##".
const char* position_field = "####.##";
const char* share_field = "####.##";
const char* torque_field = "#####.##";
const char* point_field = "##.##";

// The frames' plan: the extreme abscissas and ordinates of the frames, a little
// beyond them where the frame lines end, and a length to size arrows by.
struct PlanBox {
    // x0 and x1 come from the frames parallel to y, y0 and y1 from those parallel to x, so each
    // set's lines span the positions of the other set.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double overhang = 0, size = 1;
};

// The first frame seeds each range, so a plan lying away from the origin is not stretched to
// include 0. Ordinates 0 and 10 with abscissas 0 and 20 give size 20 and overhang 1.6.
PlanBox plan_box(const Building& b) {
    PlanBox box;
    bool first = true;
    for (long j = 1; j <= b.frame_count_y; ++j) {
        const double x = b.frame_abscissa(j);
        box.x0 = first ? x : std::min(box.x0, x);
        box.x1 = first ? x : std::max(box.x1, x);
        first = false;
    }
    // The ordinates need a seed of their own; without this reset they would be compared with the
    // initial 0.
    first = true;
    for (long i = 1; i <= b.frame_count_x; ++i) {
        const double y = b.frame_ordinate(i);
        box.y0 = first ? y : std::min(box.y0, y);
        box.y1 = first ? y : std::max(box.y1, y);
        first = false;
    }
    box.size = std::max(box.x1 - box.x0, box.y1 - box.y0);
    // With no extent either way, every length drawn from the size would be zero, so 1 m stands in.
    // Written as a negation, the test also catches NaN.
    if (!(box.size > 0)) box.size = 1;
    box.overhang = 0.08 * box.size;
    return box;
}

std::string force_text(float v, const Settings& s) { return report_figure(share_field, v) + " " + plot::tidy(s.units.force); }

// The frame lines, each named at its end with its position.
void draw_frames(plot::Page& page, const Building& b, const PlanBox& box) {
    for (long i = 1; i <= b.frame_count_x; ++i) {
        const double y = b.frame_ordinate(i);
        page.line({box.x0 - box.overhang, y}, {box.x1 + box.overhang, y}, plot::pens::axis);
        plot::Label& l = page.label({box.x0 - box.overhang, y},
                                    "X" + std::to_string(i) + "  y = " + report_figure(position_field, b.frame_ordinate(i)),
                                    Side::left);
        l.bold = true;
    }
    // These names go at the lower ends and those of the x frames at the left, away from the share
    // arrows, which stand above and to the right of the plan.
    for (long j = 1; j <= b.frame_count_y; ++j) {
        const double x = b.frame_abscissa(j);
        page.line({x, box.y0 - box.overhang}, {x, box.y1 + box.overhang}, plot::pens::axis);
        plot::Label& l = page.label({x, box.y0 - box.overhang},
                                    "Y" + std::to_string(j) + "  x = " + report_figure(position_field, b.frame_abscissa(j)),
                                    Side::below);
        l.bold = true;
    }
}

// The torque as an arc of three quarters round the stiffness centre, turning
// clockwise when it is positive, with its value.
void draw_torque(plot::Page& page, Point centre, double radius, float torque, const Settings& s) {
    const std::string text = "M = " + report_figure(torque_field, torque) + " " + plot::tidy(s.units.moment);
    // A zero torque has no sense of rotation, so the arc is left out and only the value is
    // printed.
    if (torque != 0) {
        const double turn = torque > 0 ? -1 : 1;   // clockwise: the angle decreases
        std::vector<Point> arc;
        const int steps = 36;
        for (int k = 0; k <= steps; ++k) {
            // The arc starts at 135°, upper left, and covers 270° in 36 steps of 7.5°. Clockwise
            // it ends at -135°, lower left; the other way it ends at 405°, which is 45°, upper
            // right.
            const double a = std::numbers::pi * (0.75 + turn * 1.5 * k / steps);
            arc.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        // The last segment is left to the arrow, whose head then follows the direction of the arc
        // at its end.
        page.polyline(std::vector<Point>(arc.begin(), arc.end() - 1), plot::pens::load);
        page.arrow(arc[arc.size() - 2], arc.back(), plot::pens::load);
    }
    // 0.7071 is cos 45°, which puts the label at the arc's starting point, the same for both
    // senses.
    plot::Label& l = page.label({centre.x - radius * 0.7071, centre.y + radius * 0.7071}, text, Side::above_left);
    l.colour = plot::colours::load;
}

// One frame's share as an arrow along its line, centred on a station beyond the
// plan, pointing the way the share acts.
void draw_share(plot::Page& page, Point station, bool along_x, double length, float share, const Settings& s) {
    // A negative half swaps tail and head about the station: length 4 with a negative share puts
    // the tail at +2 and the head at -2.
    const double half = share < 0 ? -length / 2 : length / 2;
    const Point tail = along_x ? Point{station.x - half, station.y} : Point{station.x, station.y - half};
    const Point head = along_x ? Point{station.x + half, station.y} : Point{station.x, station.y + half};
    page.arrow(tail, head, plot::pens::result, force_text(share, s), along_x ? Side::above : Side::right);
}

// Needs r.figures and the shear case of the chosen direction to be set, since both are
// dereferenced at once.
plot::Page shear_page(const Building& b, const StoreyResults& r, bool along_x, const Settings& s) {
    const StoreyFigures& f = *r.figures;
    const Shear& q = r.shear;
    const ShearBlock& block = along_x ? r.along_x : r.along_y;
    const ShearCase& c = *block.shear_case;
    const PlanBox box = plan_box(b);
    plot::Page page;
    char storey_text[48];
    // The largest float has 39 digits before the point, so 48 characters hold any finite storey
    // number with sign and terminator.
    std::snprintf(storey_text, sizeof storey_text, "%.0f", static_cast<double>(r.storey));
    page.title = std::string("Piano ") + storey_text + " - taglio in direzione " + (along_x ? "x" : "y");
    page.notes.push_back(along_x ? "ex = " + report_figure(point_field, f.eccentricity_x) + " m    rkx = " +
                                       report_figure(point_field, f.gyration_x) + " m"
                                 : "ey = " + report_figure(point_field, f.eccentricity_y) + " m    rky = " +
                                       report_figure(point_field, f.gyration_y) + " m");

    draw_frames(page, b, box);

    // The shares of both sets of frames, to one scale: the largest a fifth of the plan.
    const std::vector<FrameShare>& x_shares = block.x_frame_shares;
    const std::vector<FrameShare>& y_shares = block.y_frame_shares;
    // Infinite and NaN shares are kept out of the maximum, which would otherwise spoil the scale
    // for the rest.
    float most = 0;
    for (const FrameShare& sh : x_shares) if (std::isfinite(sh.total)) most = std::max(most, std::abs(sh.total));
    for (const FrameShare& sh : y_shares) if (std::isfinite(sh.total)) most = std::max(most, std::abs(sh.total));
    const double longest = 0.2 * box.size;
    // Shares of 24, 26, 2 and -2 on a 20 m plan give a longest arrow of 4 m for 26 and about 0.31
    // m for the 2s. When all shares are zero the length is 0, without dividing by `most`.
    auto length_of = [&](float v) { return most > 0 && std::isfinite(v) ? longest * std::abs(v) / most : 0; };
    // The station is the arrow's middle, so half the longest arrow must fit before the frame lines
    // end. With overhang 1.6 and longest 4 it lies 4 m out, and the arrow begins 2 m out, 0.4 m
    // clear of the line.
    const double beyond = box.overhang + 0.6 * longest;
    for (std::size_t i = 0; i < x_shares.size(); ++i) {
        const float share = x_shares[i].total;
        draw_share(page, {box.x1 + beyond, b.frame_ordinate(static_cast<long>(i + 1))}, true, length_of(share), share, s);
    }
    for (std::size_t j = 0; j < y_shares.size(); ++j) {
        const float share = y_shares[j].total;
        draw_share(page, {b.frame_abscissa(static_cast<long>(j + 1)), box.y1 + beyond}, false, length_of(share), share, s);
    }

    // The stiffness centre, the shear at its point, the eccentricity between them.
    const Point centre{f.centre_x, f.centre_y}, point{q.shear_x, q.shear_y};
    page.marker(centre, plot::MarkerShape::ring_cross, plot::pens::result, 3.0);
    page.marker(point, plot::MarkerShape::dot, plot::pens::load, 1.8);
    const float shear = along_x ? c.shear_component_x : c.shear_component_y;
    // The shear comes from outside the plan, its value at its tail.
    const double arrow_length = std::abs(along_x ? point.x - box.x0 : point.y - box.y0) + 2 * box.overhang;
    const Point tail = along_x ? Point{point.x - arrow_length, point.y} : Point{point.x, point.y - arrow_length};
    page.arrow(tail, point, plot::pens::load);
    plot::Label& q_label =
        page.label(tail, (along_x ? "Qx = " : "Qy = ") + report_figure(share_field, shear) + " " + plot::tidy(s.units.force),
                   along_x ? Side::left : Side::below);
    q_label.colour = plot::colours::load;
    // The lever arm of a shear along x is measured along y, and the reverse for a shear along y. A
    // centre at (10, 5) and a point at (10, 6) give ex = 1.
    if (along_x) {
        page.dimension(centre, {centre.x, point.y}, {0, 1}, centre, 6,
                       "ex = " + report_figure(point_field, f.eccentricity_x) + " m");
    } else {
        page.dimension(centre, {point.x, centre.y}, {1, 0}, centre, -6,
                       "ey = " + report_figure(point_field, f.eccentricity_y) + " m");
    }
    // The two names go on opposite sides, below and above, so they stay readable when shear point
    // and centre coincide.
    plot::Label& g = page.label(centre, "G  xG = " + report_figure(point_field, f.centre_x) +
                                            "  yG = " + report_figure(point_field, f.centre_y),
                                Side::below_right);
    g.colour = plot::colours::result;
    plot::Label& p = page.label(point, "Q  xQ = " + report_figure(point_field, q.shear_x) +
                                           "  yQ = " + report_figure(point_field, q.shear_y),
                                Side::above_right);
    p.colour = plot::colours::load;
    draw_torque(page, centre, 0.07 * box.size, c.torque, s);
    return page;
}

}  // namespace

plot::Sheets storey_pages(const Building& b, const Settings& settings, const StoreyResults& r) {
    // Both pages or none: a stop before the shear along y has its torque leaves out the x page
    // too. A later stop, among the shares along y, still gives both, with arrows for the shares
    // worked out.
    if (!r.figures || !r.along_x.shear_case || !r.along_y.shear_case) return {};
    return {shear_page(b, r, true, settings), shear_page(b, r, false, settings)};
}

}  // namespace quarne
