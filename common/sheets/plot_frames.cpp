/*
 * Turns the supports, movements, loads and moments of a frame into shapes and labels on a Page.
 * Symbols at a node are glyphs whose offsets are millimetres of paper, so they keep their size at
 * any scale, while members, diagrams and loads are placed in metres of the model. MemberAxis is
 * the shared geometry: deflected lines, diagram outlines and label sides all come from its axis
 * and its transverse. magnification and diagram_scale give 0 when there is nothing to show, and
 * draw_member_diagram then draws nothing. DiagramLabels needs its values added before write puts
 * them on the page.
 */
#include "sheets/plot_frames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "sheets/plot_figures.h"
#include "sheets/drawing.h"
#include "sheets/plot_layout.h"

namespace telai::plot {

namespace {

using Path = std::vector<Offset>;

// Sizes of the symbols on the paper, mm.
constexpr double clamp_half = 4;
constexpr double hinge_height = 3.6, hinge_half = 2.6;
constexpr double roller_radius = 0.8;
// spring places its bends at fixed distances of 2 to 9 mm, so another length here moves just the
// last point, the ground and the labels of the straight springs.
constexpr double spring_length = 10;

// A small circle of paper size, as a closed path.
Path ring(Offset centre, double radius) {
    Path p;
    constexpr int sides = 12;
    // The last point stops one step short of the first, which is not repeated.
    for (int k = 0; k < sides; ++k) {
        const double a = 2 * std::numbers::pi * k / sides;
        p.push_back({centre.dx + radius * std::cos(a), centre.dy + radius * std::sin(a)});
    }
    return p;
}

// The ground: a line from a to b and short strokes on the side (sx, sy) of it.
std::vector<Path> ground(Offset a, Offset b, double sx, double sy) {
    // The side (sx, sy) is a unit vector along x or y, pointing away from the node. For (0, -1) a
    // stroke runs by (-1.3, -1.3) mm, down and to the left.
    std::vector<Path> paths{{a, b}};
    constexpr int strokes = 5;
    for (int k = 0; k < strokes; ++k) {
        // Strokes start at the middle of five equal parts, at 0.1, 0.3, 0.5, 0.7 and 0.9 of the
        // line, so none falls on its ends.
        const double t = (k + 0.5) / strokes;
        const Offset at{a.dx + (b.dx - a.dx) * t, a.dy + (b.dy - a.dy) * t};
        // Strokes slanting at 45 degrees away from the line, all one way.
        paths.push_back({at, {at.dx + 1.3 * (sx + sy), at.dy + 1.3 * (sy - sx)}});
    }
    return paths;
}

// The pen keeps its colour but loses its dashes, which would break up marks of a few millimetres.
// A pen already below 0.25 mm keeps its width.
Pen thinner(const Pen& pen) {
    Pen p = pen;
    p.width_mm = std::min(pen.width_mm, 0.25);
    p.dashed = false;
    return p;
}

// A zigzag from the node along (ux, uy), ending on the ground across it.
void spring(Page& page, Point node, double ux, double uy, const Pen& pen) {
    // (ux, uy) must have length 1, as the distances below are millimetres along it.
    const double nx = -uy, ny = ux;   // across the spring
    Path zigzag{{0, 0}, {ux * 2, uy * 2}};
    // Six bends at 3 to 8 mm, alternately 1.2 mm to either side. For a spring going down, (0, -1),
    // the first is at (1.2, -3) and the second at (-1.2, -4).
    for (int k = 0; k < 6; ++k) {
        const double along = 3 + k, side = k % 2 == 0 ? 1.2 : -1.2;
        zigzag.push_back({ux * along + nx * side, uy * along + ny * side});
    }
    zigzag.push_back({ux * 9, uy * 9});
    zigzag.push_back({ux * spring_length, uy * spring_length});
    page.glyph(node, {zigzag}, thinner(pen));
    const Offset end{ux * spring_length, uy * spring_length};
    page.glyph(node, ground({end.dx - nx * 3, end.dy - ny * 3}, {end.dx + nx * 3, end.dy + ny * 3}, ux, uy), thinner(pen));
}

// A spiral of a turn and a quarter round the node, held at its outer end.
void rotation_spring(Page& page, Point node, const Pen& pen) {
    Path spiral;
    constexpr int steps = 30;
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        // The angle falls from 90 to -360 degrees, clockwise, while the radius grows from 1.3 to
        // 3.7 mm. The spiral thus ends at (3.7, 0), level with the node on its right, which lets
        // the ground beyond it stand upright.
        const double a = std::numbers::pi * (0.5 - 2.5 * t), r = 1.3 + 2.4 * t;
        spiral.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const Offset end = spiral.back();
    page.glyph(node, {spiral}, thinner(pen));
    page.glyph(node, ground({end.dx + 2, end.dy - 1.5}, {end.dx + 2, end.dy + 1.5}, 1, 0), thinner(pen));
}

void spring_label(Page& page, Point node, const std::string& text, Offset shift, Side side) {
    if (text.empty()) return;
    Label& l = page.label(node, text, side);
    l.shift = shift;
    l.size_mm = 1.8;
    l.colour = colours::model;
}

}  // namespace

// A spring does not count as fixed here, so it never enters the chain of cases below. It is drawn
// afterwards on top of the symbol for the fixed directions: a node fixed vertically on a
// horizontal spring gets a roller and a zigzag.
void draw_support(Page& page, Point node, const Support& s, const Pen& pen) {
    const bool hx = s.horizontal == Restraint::fixed, vy = s.vertical == Restraint::fixed,
               r = s.rotation == Restraint::fixed;
    const Pen thin = thinner(pen);
    // The cases go from the most constrained to the least, because the later tests do not look at
    // the other directions: with vy tested first, a clamp would be drawn as a roller.
    if (hx && vy && r) {
        page.glyph(node, {{{-clamp_half, 0}, {clamp_half, 0}}}, pen);
        page.glyph(node, ground({-clamp_half, 0}, {clamp_half, 0}, 0, -1), thin);
    } else if (hx && vy) {
        page.glyph(node, {{{0, 0}, {-hinge_half, -hinge_height}, {hinge_half, -hinge_height}}}, thin, true, colours::white);
        page.glyph(node, ground({-clamp_half, -hinge_height}, {clamp_half, -hinge_height}, 0, -1), thin);
    } else if (vy && r) {
        page.glyph(node, {{{-clamp_half, 0}, {clamp_half, 0}}}, pen);
        // The rollers' centres lie one radius below the thick line, so they touch it at the top
        // and the ground, two radii down, at the bottom.
        page.glyph(node, {ring({-2, -roller_radius}, roller_radius), ring({2, -roller_radius}, roller_radius)}, thin, true);
        page.glyph(node, ground({-clamp_half, -2 * roller_radius}, {clamp_half, -2 * roller_radius}, 0, -1), thin);
    } else if (hx && r) {
        page.glyph(node, {{{0, -clamp_half}, {0, clamp_half}}}, pen);
        page.glyph(node, {ring({-roller_radius, -2}, roller_radius), ring({-roller_radius, 2}, roller_radius)}, thin, true);
        page.glyph(node, ground({-2 * roller_radius, -clamp_half}, {-2 * roller_radius, clamp_half}, -1, 0), thin);
    } else if (vy) {
        page.glyph(node, {{{0, 0}, {-hinge_half, -hinge_height}, {hinge_half, -hinge_height}}}, thin, true, colours::white);
        // The rollers hang under the triangle's base: centres at -3.6 - 0.8 = -4.4 mm, ground one
        // radius lower at -5.2 mm.
        const double below = -hinge_height - roller_radius;
        page.glyph(node, {ring({-1.4, below}, roller_radius), ring({1.4, below}, roller_radius)}, thin, true);
        page.glyph(node, ground({-clamp_half, below - roller_radius}, {clamp_half, below - roller_radius}, 0, -1), thin);
    } else if (hx) {
        page.glyph(node, {{{0, 0}, {-hinge_height, -hinge_half}, {-hinge_height, hinge_half}}}, thin, true, colours::white);
        const double beside = -hinge_height - roller_radius;
        page.glyph(node, {ring({beside, -1.4}, roller_radius), ring({beside, 1.4}, roller_radius)}, thin, true);
        page.glyph(node, ground({beside - roller_radius, -clamp_half}, {beside - roller_radius, clamp_half}, -1, 0), thin);
    } else if (r) {
        page.glyph(node, {{{-1.6, -1.6}, {1.6, -1.6}, {1.6, 1.6}, {-1.6, 1.6}}}, thin, true);
    }
    // Springs go left for the horizontal direction and down for the vertical one, the sides where
    // the fixed symbols stand too.
    if (s.horizontal == Restraint::spring) {
        spring(page, node, -1, 0, pen);
        spring_label(page, node, s.horizontal_spring, {-spring_length / 2, 1.6}, Side::above);
    }
    if (s.vertical == Restraint::spring) {
        spring(page, node, 0, -1, pen);
        spring_label(page, node, s.vertical_spring, {1.6, -spring_length / 2}, Side::right);
    }
    if (s.rotation == Restraint::spring) {
        rotation_spring(page, node, pen);
        spring_label(page, node, s.rotation_spring, {3, 3}, Side::above_right);
    }
}

// A member of no length, or whose length is not finite, keeps the default axis (1, 0) and gets
// length 0. at then gives the start for any finite fraction, and no division by zero reaches the
// drawing.
MemberAxis::MemberAxis(Point start, Point end) : start_(start) {
    const double dx = end.x - start.x, dy = end.y - start.y;
    length_ = std::hypot(dx, dy);
    if (length_ > 0 && std::isfinite(length_)) {
        ux_ = dx / length_;
        uy_ = dy / length_;
    } else {
        length_ = 0;
    }
}

Point MemberAxis::at(double fraction) const {
    return {start_.x + ux_ * length_ * fraction, start_.y + uy_ * length_ * fraction};
}

// For a member running left to right a positive `across` is upward; swapping its start and end
// turns the side over.
Point MemberAxis::beside(double fraction, double across) const {
    const Point p = at(fraction);
    return {p.x - uy_ * across, p.y + ux_ * across};
}

// Zero counts as positive, so a point on the axis still gets a definite side.
Side MemberAxis::side_of(double across) const {
    const double sign = across < 0 ? -1 : 1;
    return side_toward(-uy_ * sign, ux_ * sign);
}

// The end movements are split into parts along the axis (u) and across it (v), interpolated
// separately, then turned back into x and y. `segments` must be at least 1, since it divides; the
// result has one point more than that.
std::vector<Point> deflected_member(const MemberAxis& m, const EndMovement& a, const EndMovement& b, int segments) {
    const Offset e = m.axis(), n = m.transverse();
    const double l = m.length();
    const double u1 = a.dx * e.dx + a.dy * e.dy, u2 = b.dx * e.dx + b.dy * e.dy;
    const double v1 = a.dx * n.dx + a.dy * n.dy, v2 = b.dx * n.dx + b.dy * n.dy;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int k = 0; k <= segments; ++k) {
        const double t = static_cast<double>(k) / segments, t2 = t * t, t3 = t2 * t;
        const double u = u1 + (u2 - u1) * t;
        // The cubic takes v1 and v2 at the ends with the end rotations as slopes, multiplied by
        // the length because t runs from 0 to 1. At midspan it gives (v1 + v2) / 2 + l (a.rotation
        // - b.rotation) / 8, so equal and opposite rotations bow the member even with its ends at
        // rest.
        const double v = (1 - 3 * t2 + 2 * t3) * v1 + (t - 2 * t2 + t3) * l * a.rotation + (3 * t2 - 2 * t3) * v2 +
                         (t3 - t2) * l * b.rotation;
        const Point on = m.at(t);
        points.push_back({on.x + u * e.dx + v * n.dx, on.y + u * e.dy + v * n.dy});
    }
    return points;
}

// A value that is not finite is put on the member's axis, so that one bad figure does not spoil
// the whole outline.
Point diagram_point(const MemberAxis& m, double fraction, double value, double scale, double positive_across) {
    const double across = value * scale * positive_across;
    return m.beside(fraction, std::isfinite(across) ? across : 0);
}

void draw_member_diagram(Page& page, const MemberAxis& m, const MemberDiagram& d, double scale,
                         double positive_across, const Pen& pen) {
    // `values` must hold at least as many entries as `stations`, being read by the same index. The
    // negated comparison also turns away a scale that is not a number.
    if (d.stations.empty() || !(scale > 0)) return;
    std::vector<Point> outline;
    outline.reserve(d.stations.size() + 2);
    // The outline starts and ends on the axis, so the filled area closes along the member.
    outline.push_back(m.at(d.stations.front()));
    for (std::size_t k = 0; k < d.stations.size(); ++k)
        outline.push_back(diagram_point(m, d.stations[k], d.values[k], scale, positive_across));
    outline.push_back(m.at(d.stations.back()));
    // With zero at every station the area would collapse onto the member and draw the result pen
    // over it, so nothing is drawn.
    bool flat = true;
    for (double v : d.values) flat = flat && v == 0;
    if (flat) return;
    page.polygon(outline, pen, diagram_fill);
}

void label_diagram_value(Page& page, const MemberAxis& m, double fraction, double value, double scale,
                         double positive_across, const std::string& text, bool may_be_left_off) {
    // The scale is left out because just the sign matters for the side. With value -3 and
    // positive_across -1 the product is 3, and the label goes to the transverse side, where
    // diagram_point puts the outline.
    const double across = value * positive_across;
    Label& l = page.label(diagram_point(m, fraction, value, scale, positive_across), text,
                          m.side_of(across == 0 ? positive_across : across));
    l.colour = colours::result;
    l.size_mm = 1.8;
    l.gap_mm = 0.8;
    l.may_be_left_off = may_be_left_off;
}

DiagramLabels::DiagramLabels(double mm_per_m, std::size_t most_crowded)
    : mm_per_m_(mm_per_m), most_crowded_(most_crowded) {}

void DiagramLabels::add(const MemberAxis& member, double fraction, double value, const std::string& text) {
    // Room for the values of both ends and the span, each about a label's length.
    constexpr double roomy_member_mm = 24;
    // The member's length on paper decides its list: at 4 mm per m a member of 6 m takes 24 mm and
    // is roomy, one of 5 m takes 20 mm and is crowded.
    Entry e{member, fraction, value, text};
    if (member.length() * mm_per_m_ >= roomy_member_mm) roomy_.push_back(std::move(e));
    else crowded_.push_back(std::move(e));
}

void DiagramLabels::write(Page& page, double scale, double positive_across) const {
    for (const Entry& e : roomy_)
        label_diagram_value(page, e.member, e.fraction, e.value, scale, positive_across, e.text, false);
    // Pointers spare copying the entries and stay good because write does not change crowded_.
    std::vector<const Entry*> largest;
    for (const Entry& e : crowded_) largest.push_back(&e);
    // The sort below must not be asked for more entries than there are.
    const std::size_t kept = std::min(most_crowded_, largest.size());
    std::partial_sort(largest.begin(), largest.begin() + static_cast<long>(kept), largest.end(),
                      [](const Entry* a, const Entry* b) { return std::abs(a->value) > std::abs(b->value); });
    for (std::size_t k = 0; k < kept; ++k) {
        const Entry& e = *largest[k];
        // Largest first: a value that finds no place clear of those already
        // written is left to the report.
        label_diagram_value(page, e.member, e.fraction, e.value, scale, positive_across, e.text, true);
    }
}

// The tighter of the two directions rules: on an area of 200 by 150 mm a model of 10 by 5 m gives
// 20 and 30, so 20. A direction without extent is passed over, as for a single straight beam, and
// with neither usable the answer is 10.
double sheet_scale_estimate(double width, double height) {
    const Box area = drawing::model_area();
    double most = 0;
    if (width > 0) most = (area.right - area.left) / width;
    if (height > 0) {
        const double fits = (area.bottom - area.top) / height;
        most = most > 0 ? std::min(most, fits) : fits;
    }
    return most > 0 && std::isfinite(most) ? most : 10;
}

void draw_member_load(Page& page, Point start, Point end, Offset direction, double depth, const std::string& text,
                      const Pen& pen) {
    const double norm = std::hypot(direction.dx, direction.dy);
    if (!(norm > 0) || !(depth > 0)) return;
    // The step from the member back to the tails: `direction` reduced to length 1, reversed and
    // made `depth` long. A direction of no length was turned away above, as it would divide by
    // zero.
    const double back_x = -direction.dx / norm * depth, back_y = -direction.dy / norm * depth;
    const Point tail_start{start.x + back_x, start.y + back_y}, tail_end{end.x + back_x, end.y + back_y};
    page.line(tail_start, tail_end, pen);
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    // An arrow about every depth along the member, at least one at each end.
    const int gaps = std::clamp(static_cast<int>(std::lround(length / depth)), 1, 12);
    // There is one arrow more than there are gaps, so both ends get one. A member of 5 m with a
    // depth of 0.8 m gives 6.25, rounded to 6 gaps and 7 arrows.
    for (int k = 0; k <= gaps; ++k) {
        const double t = static_cast<double>(k) / gaps;
        const Point head{start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
        Arrow a{{head.x + back_x, head.y + back_y}, head, pen};
        a.head_mm = 1.8;
        page.shapes.push_back(a);
    }
    if (text.empty()) return;
    // The label stands at the middle of the tails' line, on the side away from the member, clear
    // of the arrows.
    Label& l = page.label({(tail_start.x + tail_end.x) / 2, (tail_start.y + tail_end.y) / 2}, text,
                          side_toward(back_x, back_y));
    l.colour = pen.colour;
    l.size_mm = 1.8;
}

void draw_couple(Page& page, Point node, bool counter_clockwise, const std::string& text, const Pen& pen) {
    constexpr double radius = 4.5;
    constexpr int steps = 24;
    Path arc;
    const double turn = counter_clockwise ? 1 : -1;
    for (int k = 0; k <= steps; ++k) {
        // Both arcs start at -45 degrees and turn by 270: counter-clockwise to 225, leaving the
        // gap below the node, clockwise to -315, leaving it on the right.
        const double a = std::numbers::pi * (-0.25 + turn * 1.5 * k / steps);
        arc.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // The head at the arc's end, along its tangent.
    const Offset tip = arc.back(), before = arc[arc.size() - 3];
    // The tangent is taken from the chord of the last two steps, so the arc needs at least three
    // points.
    const double tx = tip.dx - before.dx, ty = tip.dy - before.dy, tl = std::hypot(tx, ty);
    const double ux = tx / tl, uy = ty / tl, back = 1.8, half = 0.65;
    const Offset base{tip.dx - ux * back, tip.dy - uy * back};
    // The arc stops at the base of the head; drawn to the tip, its line would show beside the
    // point.
    arc.back() = base;
    page.glyph(node, {arc}, pen);
    page.glyph(node, {{tip, {base.dx - uy * half, base.dy + ux * half}, {base.dx + uy * half, base.dy - ux * half}}},
               pen, true, pen.colour);
    if (text.empty()) return;
    Label& l = page.label(node, text, Side::above_right);
    l.shift = {radius * 0.7, radius * 0.7};
    l.colour = pen.colour;
    l.size_mm = 1.8;
}

// Without a load the moment is a straight line and two stations are enough. With one there are at
// least two steps, as the parabola is zero at both ends and would vanish from a single step.
MemberDiagram moment_diagram(double start_moment, double end_moment, double load_moment, int steps) {
    MemberDiagram d;
    const int n = load_moment == 0 ? 1 : std::max(steps, 2);
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        d.stations.push_back(t);
        // The factor 4 t (1 - t) is 1 at midspan. End moments -10 and -20 with a load moment of 40
        // give -15 + 40 = 25 there.
        d.values.push_back(start_moment * (1 - t) + end_moment * t + 4 * load_moment * t * (1 - t));
    }
    return d;
}

bool span_extreme(double start_moment, double end_moment, double load_moment, SpanExtreme& extreme) {
    if (load_moment == 0 || !std::isfinite(load_moment)) return false;
    // Where the derivative of moment_diagram's formula is zero. For -10, -20 and 40 it is 0.5 - 10
    // / 320 = 0.469, with a moment of about 25.16; the two formulas must change together.
    const double t = 0.5 + (end_moment - start_moment) / (8 * load_moment);
    // An extreme within a thousandth of an end is taken as the end's own value. On false,
    // `extreme` is left as it was.
    if (!(t > 1e-3 && t < 1 - 1e-3)) return false;
    extreme.fraction = t;
    extreme.value = start_moment * (1 - t) + end_moment * t + 4 * load_moment * t * (1 - t);
    return true;
}

double magnification(double largest_displacement, double room) {
    if (!(largest_displacement > 0) || !std::isfinite(largest_displacement) || !(room > 0)) return 0;
    // With 0.5 m of room and a largest displacement of 0.002 m, 250 is wanted: the decade is 100,
    // 500 is too much, and 200 is returned.
    const double wanted = room / largest_displacement;
    if (!std::isfinite(wanted)) return 0;
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    // The small tolerance keeps a round factor that the division left a hair short:
    // 199.99999999999999 still gives 200 and not 100.
    for (double step : {5.0, 2.0, 1.0})
        if (step * decade <= wanted * (1 + 1e-12)) return step * decade;
    return decade;
}

double diagram_scale(double largest, double room) {
    if (!(largest > 0) || !std::isfinite(largest)) return 0;
    // A tiny `largest` can overflow the division; the result is then 0, as for no action.
    const double scale = room / largest;
    return std::isfinite(scale) ? scale : 0;
}

std::string magnification_note(double factor) {
    // Covers the 0 that magnification gives when nothing moves.
    if (!(factor > 0)) return "Spostamenti nulli";
    char text[64];
    // From 1 up the factor is written as a whole number; below 1 that would round to 0 or 1, so
    // 0.5 is written as it is.
    if (factor >= 1) std::snprintf(text, sizeof text, "%.0f", factor);
    else std::snprintf(text, sizeof text, "%g", factor);
    return std::string("Deformata amplificata ") + text + " volte";
}

std::vector<std::string> section_notes(const std::string& heading, const std::vector<SectionSize>& sizes,
                                       const char* field) {
    constexpr std::size_t per_row = 4, most_rows = 3;
    std::vector<std::string> notes;
    std::string row = heading;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        // A row is closed when the next type arrives, not when it fills up. Twelve types therefore
        // fill three rows with no remark, and the thirteenth adds it and ends the list.
        if (k % per_row == 0 && k > 0) {
            notes.push_back(row);
            row = "";
            if (notes.size() == most_rows) {
                notes.back() += "  ... (le altre nella relazione)";
                return notes;
            }
        }
        row += (row.empty() ? "" : "   ") + std::string("S") + std::to_string(k + 1) + " = " +
               report_figure(field, sizes[k].width) + " x " + report_figure(field, sizes[k].depth);
    }
    // The last row, full or not; with no sizes it is the heading alone.
    notes.push_back(row);
    return notes;
}

}  // namespace telai::plot
