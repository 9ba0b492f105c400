/*
 * Turns a page given in world metres into paths, circles and texts in paper millimetres. lay_out
 * measures the labels, fits a standard scale to the model and to the paper that symbols and labels
 * need around it, then draws shapes, labels, title block and scale bar in that order. PaperDrawing
 * is the shared sink: whatever it draws as a line also goes into the Obstacles that label
 * placement consults, so shapes must be drawn before labels are placed. fill_sheet_info later
 * rewrites three title block texts through the indices recorded while drawing.
 */
#include "sheets/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>

namespace telai::plot {

namespace {

constexpr double inner_margin = 8;       // between the frame and the model area
constexpr double block_width = 125;      // title block
// Shared by band_top and draw_title_block: a change here moves the block and the band kept free
// for it together.
constexpr double block_row = 6.5;
constexpr double block_capitals = 2.5;
// In mm on the paper; scale_bar_length picks a round length in metres that stays within it.
constexpr double scale_bar_longest = 50;

// ---------------------------------------------------------------------------
// The sheet's regions

// Top of the band of the title block and the scale bar, with `notes` lines more.
double band_top(std::size_t notes) {
    // The 4 stands for the rows of program, data, title and scale, as draw_title_block writes
    // them; the 3 mm are a gap above the block. Without notes: 200 - 26 - 3 = 171. A row added to
    // the block must be counted here too.
    return SheetSize::frame_bottom - block_row * static_cast<double>(4 + notes) - 3;
}

Box model_area_for(std::size_t notes) {
    // Without notes this is 28 to 279 across and 20 to 165 down, so 251 by 145 mm for the model
    // and its symbols.
    return {SheetSize::frame_left + inner_margin, SheetSize::frame_top + inner_margin,
            SheetSize::frame_right - inner_margin, band_top(notes) - 6};
}

Box label_bounds(std::size_t notes) {
    // Wider than the model area: a label may use the inner margin up to 1.5 mm from the frame, but
    // may not go down into the band of the title block and scale bar.
    return {SheetSize::frame_left + 1.5, SheetSize::frame_top + 1.5, SheetSize::frame_right - 1.5,
            band_top(notes)};
}

// ---------------------------------------------------------------------------
// The world's extent and the paper the shapes need beyond their points

struct WorldBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Tells an empty box from one holding just the origin; without it the first point would be
    // joined to (0, 0) and a model far from the origin would shrink.
    bool empty = true;
    void add(Point p) {
        // A NaN or infinite coordinate would spoil the extent, and with it the scale of the whole
        // page, so such a point is not counted.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        if (empty) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            empty = false;
            return;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

// Collects what scales with the model: points, and a circle's radius, which is in metres. Sizes
// fixed in mm (markers, paper arrows, dimension offsets, glyphs) add just their point here and are
// accounted for by shape_reach.
WorldBox world_extent(const Page& page) {
    WorldBox box;
    for (const Shape& shape : page.shapes) {
        if (const auto* s = std::get_if<Polyline>(&shape)) {
            for (Point p : s->points) box.add(p);
        } else if (const auto* c = std::get_if<Circle>(&shape)) {
            const double r = std::abs(c->radius);
            box.add({c->centre.x - r, c->centre.y - r});
            box.add({c->centre.x + r, c->centre.y + r});
        } else if (const auto* m = std::get_if<Marker>(&shape)) {
            box.add(m->at);
        } else if (const auto* a = std::get_if<Arrow>(&shape)) {
            box.add(a->tail);
            box.add(a->head);
        } else if (const auto* pa = std::get_if<PaperArrow>(&shape)) {
            box.add(pa->head);
        } else if (const auto* d = std::get_if<Dimension>(&shape)) {
            box.add(d->from);
            box.add(d->to);
        } else if (const auto* g = std::get_if<Glyph>(&shape)) {
            box.add(g->at);
        }
    }
    for (const Label& l : page.labels) box.add(l.at);
    return box;
}

// Paper wanted beyond the model's extent on each side, mm.
struct Reach {
    // Starting from 0, the four values can't go negative, so a shape never lends room to the side
    // it stays away from.
    double left = 0, top = 0, right = 0, bottom = 0;
    void add(double dx, double dy) {   // a paper offset, y downward
        right = std::max(right, dx);
        left = std::max(left, -dx);
        bottom = std::max(bottom, dy);
        top = std::max(top, -dy);
    }
};

// A world vector on the paper, unit length (y downward).
PaperPoint paper_unit(double dx, double dy) {
    // The y component changes sign because paper y runs downward. A zero or non-finite vector
    // gives {0, 0}, which draw_shape takes as the sign to skip a dimension, and which makes a
    // paper arrow too short for arrow() to draw.
    const double n = std::hypot(dx, dy);
    if (!(n > 0) || !std::isfinite(n)) return {0, 0};
    return {dx / n, -dy / n};
}

// Takes the reach as if every such shape stood at the edge of the model, which may ask for more
// paper than needed but doesn't depend on the scale, still unknown at this point.
Reach shape_reach(const Page& page) {
    Reach r;
    for (const Shape& shape : page.shapes) {
        if (const auto* m = std::get_if<Marker>(&shape)) {
            // The full size on either side, though a marker is drawn with half of it as radius:
            // the arms of a ring_cross go out to 0.8 of the size.
            r.add(m->size_mm, m->size_mm);
            r.add(-m->size_mm, -m->size_mm);
        } else if (const auto* pa = std::get_if<PaperArrow>(&shape)) {
            const PaperPoint u = paper_unit(pa->direction.dx, pa->direction.dy);
            // The head is at the model's point, so the paper is needed behind it, where the tail
            // lies.
            r.add(-u.x * pa->length_mm, -u.y * pa->length_mm);
        } else if (const auto* d = std::get_if<Dimension>(&shape)) {
            const PaperPoint u = paper_unit(d->along.dx, d->along.dy);
            const PaperPoint n{u.y, -u.x};   // the left of the way, on the paper
            // 2 mm more on the side of the offset cover the extension lines, which run 1.5 mm past
            // the dimension line.
            const double out = d->offset_mm + (d->offset_mm >= 0 ? 2 : -2);
            r.add(n.x * out, n.y * out);
        } else if (const auto* g = std::get_if<Glyph>(&shape)) {
            for (const auto& path : g->paths)
                for (Offset o : path) r.add(o.dx, -o.dy);
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// The mapping

Mapping fit(const WorldBox& w, const Reach& reach, const Box& area) {
    // The reach is taken off the area first and the model gets the rest, but at least a quarter of
    // each side, so that large symbols can't leave it a zero or negative room.
    const double area_w = area.right - area.left, area_h = area.bottom - area.top;
    const double free_w = std::max(0.25 * area_w, area_w - reach.left - reach.right);
    const double free_h = std::max(0.25 * area_h, area_h - reach.top - reach.bottom);
    const double extent_x = w.x1 - w.x0, extent_y = w.y1 - w.y0;
    double most = 0;   // the largest mm per m that fits
    // A direction without extent sets no limit: a horizontal beam is scaled by its width alone.
    // For 6 m and no reach, 251 / 6 = 41.8 mm per m, that is 1:23.9, rounded up to 1:25; the beam
    // is then 240 mm long.
    if (extent_x > 0) most = free_w / extent_x;
    if (extent_y > 0) most = most > 0 ? std::min(most, free_h / extent_y) : free_h / extent_y;
    Mapping m;
    // A page with no extent, such as an empty one or a single point, has no scale to derive and
    // takes 1:100.
    m.denominator = most > 0 && std::isfinite(most) ? standard_denominator(1000 / most) : 100;
    m.mm_per_m = 1000 / m.denominator;
    const double centre_x = (w.x0 + w.x1) / 2, centre_y = (w.y0 + w.y1) / 2;
    // Centre of the room left between the two reaches, not of the area. When the quarter floor
    // applies, the min keeps that room from sliding out of the area on the far side.
    const double paper_x = area.left + std::min(reach.left, area_w - free_w) + free_w / 2;
    const double paper_y = area.top + std::min(reach.top, area_h - free_h) + free_h / 2;
    m.origin_x = paper_x - m.mm_per_m * centre_x;
    // Plus where x has minus, since the mapping subtracts world y from the origin.
    m.origin_y = paper_y + m.mm_per_m * centre_y;
    return m;
}

// ---------------------------------------------------------------------------
// Texts

struct Measured {
    std::string utf8;
    double em = 0, width = 0, above = 0, below = 0;
};

// Converts to UTF-8 before measuring, so the width belongs to the characters that are drawn. The
// heights above and below the baseline are shares of the capitals' height: 2.5 mm capitals take
// 2.625 above and 0.875 below.
Measured measure(const std::string& cp437, double capitals, Face face) {
    Measured m;
    m.utf8 = text_for_fonts(cp437);
    m.em = capitals / capital_height;
    m.width = text_advance(m.utf8, face) * m.em;
    m.above = capitals * 1.05;
    m.below = capitals * 0.35;
    return m;
}

PaperPoint label_anchor(const Label& l, const Mapping& m) {
    const PaperPoint p = m(l.at);
    // The shift is in paper mm with y upward, hence the minus; it keeps its size at whatever
    // scale.
    return {p.x + l.shift.dx, p.y - l.shift.dy};
}

Face face_of(const Label& l) { return l.bold ? Face::sans_bold : Face::sans; }

// The box a label takes at its preferred place, ignoring what is there.
Box preferred_box(const Label& l, const Measured& t, const Mapping& m) {
    // lay_out uses this to estimate the overhang before any obstacle exists; place_labels may
    // later choose another place.
    return preferred_place({label_anchor(l, m), t.width, t.above, t.below, l.side, l.gap_mm}).box;
}

// ---------------------------------------------------------------------------
// Shapes on the paper

PaperText paper_text(const Measured& t, PaperPoint baseline, const Colour& colour, Face face, bool knockout = false) {
    PaperText p;
    p.baseline = baseline;
    p.em = t.em;
    p.face = face;
    p.colour = colour;
    p.utf8 = t.utf8;
    p.knockout = knockout;
    p.box = {baseline.x, baseline.y - t.above, baseline.x + t.width, baseline.y + t.below};
    return p;
}

// Holds references to the page and to the obstacles, so both must outlive it. Texts are just
// appended to the page: this class registers no obstacle for them.
class PaperDrawing {
public:
    PaperDrawing(LaidOutPage& out, Obstacles& obstacles) : out_(out), obstacles_(obstacles) {}

    void path(std::vector<PaperPoint> points, const Pen& pen, bool closed = false,
              std::optional<Colour> fill = std::nullopt) {
        // The obstacles read the points first, because the push below moves them away. The outline
        // alone is registered; the inside of a filled shape is no obstacle.
        for (std::size_t i = 1; i < points.size(); ++i) obstacles_.add_segment(points[i - 1], points[i]);
        if (closed && points.size() > 2) obstacles_.add_segment(points.back(), points.front());
        out_.shapes.push_back(PaperPath{std::move(points), pen, closed, fill});
    }

    void circle(PaperPoint c, double radius, const Pen& pen, std::optional<Colour> fill = std::nullopt) {
        // The obstacles take segments, so the circle is registered as 48 chords, which stray from
        // it by about 0.2 % of the radius; the page itself gets a true circle.
        constexpr int sides = 48;
        PaperPoint previous{c.x + radius, c.y};
        for (int i = 1; i <= sides; ++i) {
            const double a = 2 * std::numbers::pi * i / sides;
            const PaperPoint next{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
            obstacles_.add_segment(previous, next);
            previous = next;
        }
        out_.shapes.push_back(PaperCircle{c, radius, pen, fill});
    }

    // Shaft and a filled head of `head_mm` with its point at `head`.
    void arrow(PaperPoint tail, PaperPoint head, const Pen& pen, double head_mm) {
        const double length = std::hypot(head.x - tail.x, head.y - tail.y);
        // Written as a negation so that a NaN length is refused too; below this length the
        // direction would mean little or require a division by zero.
        if (!(length > 0.05)) return;
        const double ux = (head.x - tail.x) / length, uy = (head.y - tail.y) / length;
        // An arrow shorter than its head becomes all head. The half width follows the length used:
        // a 3 mm head is 2.1 mm wide at its base.
        const double back = std::min(head_mm, length), half = back * 0.35;
        // The shaft stops at the base of the head, so a thick pen doesn't blunt the point.
        const PaperPoint base{head.x - ux * back, head.y - uy * back};
        path({tail, base}, pen);
        Pen head_pen = pen;
        // A dashed pen would break up the outline of the small head.
        head_pen.dashed = false;
        path({head, {base.x - uy * half, base.y + ux * half}, {base.x + uy * half, base.y - ux * half}},
             head_pen, true, pen.colour);
    }

    void marker(PaperPoint p, MarkerShape shape, double size, const Pen& pen) {
        const double r = size / 2;
        switch (shape) {
        case MarkerShape::dot: circle(p, r, pen, pen.colour); break;
        // The white fill hides lines drawn earlier under the ring, so a marker should come after
        // the members it stands on in the page's shapes.
        case MarkerShape::ring: circle(p, r, pen, colours::white); break;
        case MarkerShape::cross: cross(p, r, pen); break;
        case MarkerShape::ring_cross:
            circle(p, r, pen, colours::white);
            cross(p, r * 1.6, pen);
            break;
        case MarkerShape::square:
            path({{p.x - r, p.y - r}, {p.x + r, p.y - r}, {p.x + r, p.y + r}, {p.x - r, p.y + r}}, pen, true,
                 pen.colour);
            break;
        }
    }

    // The dimension line lies `offset` beyond the reference point `r`, across the
    // direction (ux, uy); each extension line runs from its point out to it.
    void dimension(PaperPoint a, PaperPoint b, PaperPoint r, double ux, double uy, double offset) {
        const double nx = uy, ny = -ux;                // the left of the way, on the paper
        // Signed distances of the two points from the reference, measured across the way. Moving a
        // point by offset minus its own distance puts it on the dimension line, whatever its
        // height: with offset 8, a point at 2 moves by 6.
        const double across_a = (a.x - r.x) * nx + (a.y - r.y) * ny;
        const double across_b = (b.x - r.x) * nx + (b.y - r.y) * ny;
        const double along = (b.x - a.x) * ux + (b.y - a.y) * uy;
        // Two points that coincide along the measured direction give no dimension at all,
        // extension lines included.
        if (!(std::abs(along) > 0.05)) return;
        const double side = offset >= 0 ? 1 : -1;
        auto moved = [&](PaperPoint p, double d) { return PaperPoint{p.x + nx * d, p.y + ny * d}; };
        const PaperPoint da = moved(a, offset - across_a), db = moved(b, offset - across_b);
        auto extension = [&](PaperPoint p, double across) {
            const double reach = offset - across;      // from the point to the line
            // Multiplying by the side makes the test work for offsets of either sign. A point on
            // the line, past it or within 1 mm of it gets no extension line. Otherwise a reach of
            // 6 gives a line from 1 to 7.5 mm, and a reach of -8 one from -1 to -9.5.
            if (reach * side <= 1) return;
            path({moved(p, side * 1.0), moved(p, reach + side * 1.5)}, pens::measure);
        };
        extension(a, across_a);
        extension(b, across_b);
        // Both ends were brought to the same distance from the reference, so this line is parallel
        // to the measured direction even when the two points are not level.
        path({da, db}, pens::measure);
        // Ticks at 45 degrees across both ends.
        const double tx = (ux + nx) * 0.9, ty = (uy + ny) * 0.9;
        Pen tick = pens::measure;
        tick.width_mm = 0.35;
        path({{da.x - tx, da.y - ty}, {da.x + tx, da.y + ty}}, tick);
        path({{db.x - tx, db.y - ty}, {db.x + tx, db.y + ty}}, tick);
    }

    void text(const Measured& t, PaperPoint baseline, const Colour& colour, Face face, bool knockout = false) {
        out_.texts.push_back(paper_text(t, baseline, colour, face, knockout));
    }
    void text(PaperText t) { out_.texts.push_back(std::move(t)); }
    std::size_t text_count() const { return out_.texts.size(); }
    SheetInfoTexts& info_texts() { return out_.info_texts; }

private:
    void cross(PaperPoint p, double r, const Pen& pen) {
        path({{p.x - r, p.y}, {p.x + r, p.y}}, pen);
        path({{p.x, p.y - r}, {p.x, p.y + r}}, pen);
    }
    LaidOutPage& out_;
    Obstacles& obstacles_;
};

// The single place where shapes go from world to paper. Points and circle radii go through the
// mapping, while sizes in mm are applied after it, so symbols look the same at 1:20 and at 1:500.
void draw_shape(PaperDrawing& d, const Shape& shape, const Mapping& m) {
    if (const auto* s = std::get_if<Polyline>(&shape)) {
        std::vector<PaperPoint> points;
        for (Point p : s->points) points.push_back(m(p));
        d.path(std::move(points), s->pen, s->closed, s->fill);
    } else if (const auto* c = std::get_if<Circle>(&shape)) {
        d.circle(m(c->centre), std::abs(c->radius) * m.mm_per_m, c->pen, c->fill);
    } else if (const auto* k = std::get_if<Marker>(&shape)) {
        d.marker(m(k->at), k->shape, k->size_mm, k->pen);
    } else if (const auto* a = std::get_if<Arrow>(&shape)) {
        d.arrow(m(a->tail), m(a->head), a->pen, a->head_mm);
    } else if (const auto* pa = std::get_if<PaperArrow>(&shape)) {
        const PaperPoint head = m(pa->head);
        const PaperPoint u = paper_unit(pa->direction.dx, pa->direction.dy);
        d.arrow({head.x - u.x * pa->length_mm, head.y - u.y * pa->length_mm}, head, pa->pen, pa->head_mm);
    } else if (const auto* dim = std::get_if<Dimension>(&shape)) {
        const PaperPoint u = paper_unit(dim->along.dx, dim->along.dy);
        if (u.x != 0 || u.y != 0) d.dimension(m(dim->from), m(dim->to), m(dim->reference), u.x, u.y, dim->offset_mm);
    } else if (const auto* g = std::get_if<Glyph>(&shape)) {
        const PaperPoint at = m(g->at);
        for (const auto& offsets : g->paths) {
            std::vector<PaperPoint> points;
            for (Offset o : offsets) points.push_back({at.x + o.dx, at.y - o.dy});
            d.path(std::move(points), g->pen, g->closed, g->fill);
        }
    }
}

// The point of `box` nearest to `p`.
PaperPoint nearest_on(const Box& box, PaperPoint p) {
    // A point already inside the box comes back unchanged, at distance 0, so place_labels draws no
    // leader for it.
    return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

// Needs `measured` to run parallel to page.labels, and the page's shapes to be in `obstacles`
// already. Labels are handled in page order, and a leader drawn for one is an obstacle to those
// after it.
void place_labels(PaperDrawing& d, const Page& page, const std::vector<Measured>& measured, const Mapping& m,
                  Obstacles& obstacles, const Box& bounds) {
    for (std::size_t i = 0; i < page.labels.size(); ++i) {
        const Label& l = page.labels[i];
        if (l.text.empty()) continue;
        const Face face = face_of(l);
        const Measured& t = measured[i];
        const PaperPoint anchor = label_anchor(l, m);
        const Placement p =
            place_text(obstacles, {anchor, t.width, t.above, t.below, l.side, l.gap_mm, l.may_be_left_off}, bounds);
        if (p.left_off) continue;
        if (p.far) {
            const PaperPoint end = nearest_on(p.box, anchor);
            // A leader is drawn when the gap to the text is clearly more than the label's own, by
            // over half a millimetre; a shorter one would be just a stub.
            if (std::hypot(end.x - anchor.x, end.y - anchor.y) > l.gap_mm + 0.5) {
                Pen leader = pens::measure;
                leader.width_mm = 0.13;
                d.path({anchor, end}, leader);
            }
        }
        // A text that found no clear place gets a white ground, to stay readable over the lines it
        // covers.
        d.text(t, p.baseline, l.colour, face, !p.clear);
    }
}

// ---------------------------------------------------------------------------
// Frame, title block, scale bar

std::string number_text(double v) {
    char text[64];
    // Four decimals would show 0.00005 as 0.0000 and write out very large values in full, so those
    // go to %g.
    if (std::abs(v) >= 1e15 || (v != 0 && std::abs(v) < 1e-4)) std::snprintf(text, sizeof text, "%g", v);
    else std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    // Zeros are dropped only after a decimal point: 12.5000 becomes 12.5 and 100.0000 becomes 100,
    // since the loop stops at the point. An exponent form is left alone, or 1.5e+20 would lose its
    // last zero.
    if (s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// A row of the title block in `room` mm: smaller letters for a long row, down to
// a limit, then the beginning of what follows its "Dati: " cut (a data file's
// folders go before its name).
Measured fitted(const std::string& cp437, double capitals, Face face, double room) {
    Measured t = measure(cp437, capitals, face);
    if (t.width <= room) return t;
    const double smallest = 1.6;
    // Width grows in proportion to the letters, so one step finds the size: a row of 170 mm in 119
    // mm of room goes from 2.5 to 1.75 mm capitals. One of 238 mm would need 1.25, is held at 1.6
    // and goes on to the cutting below.
    t = measure(cp437, std::max(smallest, capitals * room / t.width), face);
    const std::size_t colon = cp437.find(": ");
    // Counts the colon and its space as kept: for "Dati: " that is 6 characters. Without such a
    // prefix the cut starts from the beginning of the row.
    const std::size_t kept = colon == std::string::npos ? 0 : colon + 2;
    // Drops one more character at each turn until the row fits, so as much as possible of the end
    // survives. Cutting the code page 437 text, one byte to a character, can't split a character
    // as cutting UTF-8 could.
    for (std::size_t cut = kept + 1; t.width > room && cut < cp437.size(); ++cut)
        t = measure(cp437.substr(0, kept) + "..." + cp437.substr(cut), smallest, face);
    return t;
}

std::string scale_text(double denominator) {
    // Below 1 the drawing is larger than the object, and the ratio is turned round: 0.5 is written
    // as 2:1.
    if (denominator >= 1) return "Scala 1:" + number_text(denominator);
    return "Scala " + number_text(1 / denominator) + ":1";
}

// The text of a row of the title block (the top row 0), fitted to its width.
PaperText block_row_text(double top, std::size_t row, const std::string& text, Face face,
                         bool flush_right = false) {
    const double right = SheetSize::frame_right, left = right - block_width;
    // 3 mm are kept free at either side of the block, which leaves 119 mm for the text.
    const Measured t = fitted(text, block_capitals, face, block_width - 6);
    // Centres the capitals in the row: the baseline is 4.5 mm below its top, with 2 mm free above
    // and below letters of 2.5 mm.
    const double baseline = top + block_row * static_cast<double>(row) + (block_row + block_capitals) / 2;
    const double x = flush_right ? right - 3 - t.width : left + 3;
    return paper_text(t, {x, baseline}, colours::black, face);
}

// Shared by draw_title_block and fill_sheet_info, so the number lands in the same place when
// rewritten. It is flush right because the scale stands at the left of the same row.
PaperText sheet_number_text(double top, std::size_t row, const SheetInfo& info) {
    return block_row_text(top, row, "Foglio " + std::to_string(info.number) + " di " + std::to_string(info.count),
                          Face::sans, true);
}

// Called after the labels are placed: its lines enter the obstacles too late to push them, and it
// is the label bounds that keep labels off the block.
void draw_title_block(PaperDrawing& d, const Page& page, const SheetInfo& info, const Mapping& m) {
    Pen frame{colours::black, 0.5, false};
    Pen rule{colours::black, 0.25, false};
    d.path({{SheetSize::frame_left, SheetSize::frame_top},
            {SheetSize::frame_right, SheetSize::frame_top},
            {SheetSize::frame_right, SheetSize::frame_bottom},
            {SheetSize::frame_left, SheetSize::frame_bottom}},
           frame, true);

    std::vector<std::string> rows = {info.program, info.data, page.title};
    rows.insert(rows.end(), page.notes.begin(), page.notes.end());
    const double right = SheetSize::frame_right, left = right - block_width;
    // One row more than `rows` holds, for the scale and the sheet number. This top is 3 mm below
    // band_top for the same number of notes.
    const double top = SheetSize::frame_bottom - block_row * static_cast<double>(rows.size() + 1);
    d.path({{left, SheetSize::frame_bottom}, {left, top}, {right, top}}, frame);
    SheetInfoTexts& where = d.info_texts();
    where = {.number_row = rows.size(), .top = top, .present = true};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The count before a text is added is the index it will get. fill_sheet_info relies on
        // these indices, so texts may be appended afterwards but not removed or reordered.
        if (i == 0) where.program = d.text_count();
        if (i == 1) where.data = d.text_count();
        d.text(block_row_text(top, i, rows[i], i == 0 || i == 2 ? Face::sans_bold : Face::sans));
        d.path({{left, top + block_row * static_cast<double>(i + 1)}, {right, top + block_row * static_cast<double>(i + 1)}}, rule);
    }
    d.text(block_row_text(top, rows.size(), page.to_scale ? scale_text(m.denominator) : "Scale sugli assi", Face::sans));
    where.number = d.text_count();
    d.text(sheet_number_text(top, rows.size(), info));
}

// Four parts, black and white in turn, with the length written at the end.
void draw_scale_bar(PaperDrawing& d, const Mapping& m) {
    // At 1:100, 10 mm per m, 5 m fill the 50 mm exactly; at 1:25, 40 mm per m, 1.25 m would fit
    // and the bar is 1 m, 40 mm long.
    const double length = scale_bar_length(m.mm_per_m, scale_bar_longest);
    const double paper = length * m.mm_per_m;
    if (!(paper > 1) || !std::isfinite(paper)) return;
    const double x0 = SheetSize::frame_left + 6, y0 = SheetSize::frame_bottom - 9, h = 1.6;
    const Pen edge{colours::black, 0.2, false};
    for (int i = 0; i < 4; ++i) {
        const double a = x0 + paper * i / 4, b = x0 + paper * (i + 1) / 4;
        d.path({{a, y0}, {b, y0}, {b, y0 + h}, {a, y0 + h}}, edge, true,
               i % 2 == 0 ? colours::black : colours::white);
    }
    const Measured zero = measure("0", 2, Face::sans);
    const Measured end = measure(number_text(length) + " m", 2, Face::sans);
    d.text(zero, {x0 - zero.width / 2, y0 + h + 3.2}, colours::black, Face::sans);
    d.text(end, {x0 + paper - end.width / 2, y0 + h + 3.2}, colours::black, Face::sans);
}

}  // namespace

double standard_denominator(double wanted) {
    if (!(wanted > 0) || !std::isfinite(wanted)) return 1;
    const double steps[] = {1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 7.5};
    // The power of ten at or below the wanted value. The steps end at 7.5, so 80 finds nothing in
    // its own decade and takes 100 from the next; the further rounds also make up for a logarithm
    // rounded down.
    double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    for (int round = 0; round < 3; ++round, decade *= 10)
        for (double s : steps)
            // A hair of tolerance: 1000 / (1000 / 50) must give 50, not 100.
            if (s * decade >= wanted * (1 - 1e-12)) return s * decade;
    return wanted;
}

double scale_bar_length(double mm_per_m, double longest_mm) {
    if (!(mm_per_m > 0) || !std::isfinite(mm_per_m)) return 1;
    const double most = longest_mm / mm_per_m;
    const double decade = std::pow(10.0, std::floor(std::log10(most)));
    // Tried from the longest down, so the first that fits is the answer; the tolerance accepts a
    // length that fills the room exactly despite rounding.
    for (double s : {5.0, 2.0, 1.0})
        if (s * decade <= most * (1 + 1e-12)) return s * decade;
    // Reached when rounding in the logarithm puts the decade just above the length that fits.
    return decade;
}

Box model_area() { return model_area_for(0); }

void fill_sheet_info(LaidOutPage& page, const SheetInfo& info) {
    const SheetInfoTexts& where = page.info_texts;
    // The indices are 0 by default, so without this test a page lacking a title block would have
    // its first text overwritten.
    if (!where.present) return;
    // Each text is built anew rather than edited, since a new string may need another letter size
    // or, for the number, another left end. Row and face must match those in draw_title_block.
    page.texts[where.program] = block_row_text(where.top, 0, info.program, Face::sans_bold);
    page.texts[where.data] = block_row_text(where.top, 1, info.data, Face::sans);
    page.texts[where.number] = sheet_number_text(where.top, where.number_row, info);
}

LaidOutPage lay_out(const Page& page, const SheetInfo& info) {
    LaidOutPage out;
    const Box area = model_area_for(page.notes.size());
    const Box bounds = label_bounds(page.notes.size());
    const WorldBox world = world_extent(page);
    std::vector<Measured> measured;
    // Empty labels are measured as well, to keep the indices equal to those of page.labels.
    for (const Label& l : page.labels) measured.push_back(measure(l.text, l.size_mm, face_of(l)));

    // The scale that fits the shapes, then smaller while the labels at their
    // preferred places would stand out of the area.
    Reach reach = shape_reach(page);
    Mapping m = fit(world, reach, area);
    // Labels keep their size in mm, so a smaller scale draws their anchors inward while the texts
    // stay as wide. The new scale shifts everything, hence the repetition, stopped after three
    // rounds at the latest; what still sticks out is left to place_labels and its bounds.
    for (int round = 0; round < 3 && !page.labels.empty(); ++round) {
        // Starts from the current reach, so the room asked for never shrinks and the scale can't
        // swing back and forth. A label 5 mm out at the left adds 5 to the left reach; if the
        // denominator stays the same, the model still moves to the right.
        Reach more = reach;
        for (std::size_t i = 0; i < page.labels.size(); ++i) {
            if (page.labels[i].text.empty()) continue;
            const Box b = preferred_box(page.labels[i], measured[i], m);
            more.left = std::max(more.left, reach.left + (area.left - b.left));
            more.right = std::max(more.right, reach.right + (b.right - area.right));
            more.top = std::max(more.top, reach.top + (area.top - b.top));
            more.bottom = std::max(more.bottom, reach.bottom + (b.bottom - area.bottom));
        }
        if (more.left <= reach.left + 0.01 && more.right <= reach.right + 0.01 && more.top <= reach.top + 0.01 &&
            more.bottom <= reach.bottom + 0.01)
            break;
        reach = more;
        m = fit(world, reach, area);
    }
    out.mapping = m;

    Obstacles obstacles(out.width_mm, out.height_mm);
    PaperDrawing d(out, obstacles);
    // Filled polylines go first, so that their fill doesn't cover lines that come earlier in the
    // page. Other filled shapes, such as markers and glyphs, keep their turn in the second pass.
    for (const Shape& shape : page.shapes)
        if (const auto* s = std::get_if<Polyline>(&shape); s && s->fill) draw_shape(d, shape, m);
    for (const Shape& shape : page.shapes)
        if (const auto* s = std::get_if<Polyline>(&shape); !s || !s->fill) draw_shape(d, shape, m);
    place_labels(d, page, measured, m, obstacles, bounds);
    draw_title_block(d, page, info, m);
    if (page.to_scale) draw_scale_bar(d, m);
    return out;
}

}  // namespace telai::plot
