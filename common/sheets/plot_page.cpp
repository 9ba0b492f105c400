/*
 * Turns drawing calls into stored data: each call appends a shape to the page's `shapes`, in world
 * metres or paper millimetres, and nothing is scaled here. Arrows and dimensions also append to
 * `labels` through `label`, then adjust the new entry by reference. Call order matters, since both
 * lists keep it.
 */
#include "sheets/plot_page.h"

#include <cmath>
#include <numbers>

namespace telai::plot {

Side side_toward(double dx, double dy) {
    // Without this test atan2(0, 0) would give 0 and a null direction would come out as `right`.
    if (dx == 0 && dy == 0) return Side::centre;
    // Eight sectors of 45 degrees, the first centred on +x, counter-clockwise.
    constexpr Side sectors[8] = {Side::right, Side::above_right, Side::above, Side::above_left,
                                 Side::left,  Side::below_left,  Side::below, Side::below_right};
    const double turns = std::atan2(dy, dx) / (2 * std::numbers::pi);          // -1/2 .. 1/2
    const long sector = std::lround(turns * 8);                    // -4 .. 4
    // The remainder of a negative sector is negative, so 8 is added first: (0, -1) gives -2, then
    // 6, `below`. Both -4 and 4 end at `left`.
    return sectors[static_cast<std::size_t>((sector % 8 + 8) % 8)];
}

void Page::line(Point a, Point b, const Pen& pen) { shapes.push_back(Polyline{{a, b}, pen}); }

void Page::polyline(std::vector<Point> points, const Pen& pen, bool closed) {
    shapes.push_back(Polyline{std::move(points), pen, closed});
}

void Page::polygon(std::vector<Point> points, const Pen& pen, Colour fill) {
    shapes.push_back(Polyline{std::move(points), pen, true, fill});
}

void Page::circle(Point centre, double radius, const Pen& pen) {
    shapes.push_back(Circle{centre, radius, pen});
}

void Page::marker(Point at, MarkerShape shape, const Pen& pen, double size_mm) {
    shapes.push_back(Marker{at, shape, size_mm, pen});
}

void Page::arrow(Point tail, Point head, const Pen& pen, const std::string& text, Side side) {
    shapes.push_back(Arrow{tail, head, pen});
    if (text.empty()) return;
    Label& l = label({(tail.x + head.x) / 2, (tail.y + head.y) / 2}, text, side);
    l.colour = pen.colour;
}

void Page::paper_arrow(Point head, Offset direction, double length_mm, const Pen& pen,
                       const std::string& text, Side side) {
    shapes.push_back(PaperArrow{head, direction, length_mm, pen});
    if (text.empty()) return;
    const double norm = std::hypot(direction.dx, direction.dy);
    Label& l = label(head, text, side);
    // Back from the head to the tail: direction (0, -5) with length 10 shifts the label 10 mm up.
    // With a null direction the label stays at the head.
    if (norm > 0) l.shift = {-direction.dx / norm * length_mm, -direction.dy / norm * length_mm};
    l.colour = pen.colour;
}

void Page::dimension(Point from, Point to, double offset_mm, const std::string& text) {
    // With `from` as reference the line passes through both points, so the anchor is their plain
    // middle.
    dimension(from, to, {to.x - from.x, to.y - from.y}, from, offset_mm, text);
}

// The text stands beside the middle of the dimension line, on its far side.
void Page::dimension(Point from, Point to, Offset along, Point reference, double offset_mm,
                     const std::string& text) {
    shapes.push_back(Dimension{from, to, along, reference, offset_mm});
    const double norm = std::hypot(along.dx, along.dy);
    Offset normal{0, 0};                      // on the left of `along`
    if (norm > 0) normal = {-along.dy / norm, along.dx / norm};
    // The middle of the two points, moved across to the reference's line.
    const Point middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    // For (0, 0) to (4, 2) along (1, 0) with reference (0, -1), the middle (2, 1) moves across by
    // -2 to the anchor (2, -1).
    const double across = (reference.x - middle.x) * normal.dx + (reference.y - middle.y) * normal.dy;
    const Point anchor{middle.x + normal.dx * across, middle.y + normal.dy * across};
    // A negative offset puts the line on the right of `along`, so the side flips with it.
    const Side outward = offset_mm >= 0 ? side_toward(normal.dx, normal.dy) : side_toward(-normal.dx, -normal.dy);
    Label& l = label(anchor, text, outward);
    l.shift = {normal.dx * offset_mm, normal.dy * offset_mm};
    l.gap_mm = 0.8;
}

void Page::glyph(Point at, std::vector<std::vector<Offset>> paths, const Pen& pen, bool closed,
                 std::optional<Colour> fill) {
    shapes.push_back(Glyph{at, std::move(paths), pen, closed, fill});
}

Label& Page::label(Point at, const std::string& text, Side side) {
    // Fields not set here keep the defaults of `Label`.
    Label l;
    l.at = at;
    l.text = text;
    l.side = side;
    labels.push_back(l);
    return labels.back();
}

}  // namespace telai::plot
