#include "sheets/plot_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace telai::plot {

// Liang and Barsky: the part of a + t (b - a), 0 <= t <= 1, left inside each of
// the box's four half-planes; the segment crosses when some part is left.
bool segment_crosses(PaperPoint a, PaperPoint b, const Box& box) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;    // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

Obstacles::Obstacles(double width_mm, double height_mm) : cell_mm_(4) {
    cols_ = std::max(1, static_cast<int>(std::ceil(width_mm / cell_mm_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height_mm / cell_mm_)));
    cells_.resize(static_cast<std::size_t>(cols_ * rows_));
}

std::vector<int>& Obstacles::cell(int col, int row) {
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

// The cells a box covers, clamped to the sheet (what lies off the sheet is kept
// in its border cells).
void Obstacles::cells_of(const Box& box, int& c0, int& r0, int& c1, int& r1) const {
    auto col = [&](double v) {
        if (!(v > 0)) return 0;
        return std::min(cols_ - 1, static_cast<int>(std::min(v / cell_mm_, 1e6)));
    };
    auto row = [&](double v) {
        if (!(v > 0)) return 0;
        return std::min(rows_ - 1, static_cast<int>(std::min(v / cell_mm_, 1e6)));
    };
    c0 = col(box.left);
    c1 = col(box.right);
    r0 = row(box.top);
    r1 = row(box.bottom);
}

void Obstacles::add_segment(PaperPoint a, PaperPoint b) {
    const int number = static_cast<int>(segments_.size());
    segments_.push_back({a, b});
    seen_.push_back(0);
    int c0, r0, c1, r1;
    cells_of({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, c0, r0, c1, r1);
    const bool one_row_or_column = c0 == c1 || r0 == r1;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            // A slanting segment is kept only in the cells it passes through.
            const Box cell_box{c * cell_mm_, r * cell_mm_, (c + 1) * cell_mm_, (r + 1) * cell_mm_};
            if (one_row_or_column || segment_crosses(a, b, cell_box)) cell(c, r).push_back(number);
        }
}

void Obstacles::add_box(const Box& box) {
    const int number = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
    seen_.push_back(0);
    int c0, r0, c1, r1;
    cells_of(box, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) cell(c, r).push_back(-1 - number);
}

int Obstacles::hits(const Box& box, int enough) {
    ++query_;
    int count = 0;
    int c0, r0, c1, r1;
    cells_of(box, c0, r0, c1, r1);
    const std::size_t segment_count = segments_.size();
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int number : cell(c, r)) {
                // Segments and boxes share the stamps: boxes after the segments.
                const std::size_t stamp = number >= 0 ? static_cast<std::size_t>(number)
                                                      : segment_count + static_cast<std::size_t>(-1 - number);
                if (seen_[stamp] == query_) continue;
                seen_[stamp] = query_;
                if (number >= 0) {
                    const Segment& s = segments_[static_cast<std::size_t>(number)];
                    if (segment_crosses(s.a, s.b, box)) ++count;
                } else if (boxes_[static_cast<std::size_t>(-1 - number)].overlaps(box)) {
                    ++count;
                }
                if (enough >= 0 && count >= enough) return count;
            }
    return count;
}

bool Obstacles::overlaps_text(const Box& box) {
    int c0, r0, c1, r1;
    cells_of(box, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int number : cell(c, r))
                if (number < 0 && boxes_[static_cast<std::size_t>(-1 - number)].overlaps(box)) return true;
    return false;
}

namespace {

// The eight places around an anchor, counter-clockwise from the right: the unit
// direction (y downward) and the point of the text's box that sits at the gap
// (0 left or top, 0.5 middle, 1 right or bottom).
struct Around {
    Side side;
    double ux, uy;
    double attach_x, attach_y;
};
constexpr double diagonal = 0.70710678118654752;
constexpr std::array<Around, 8> places = {{
    {Side::right, 1, 0, 0, 0.5},
    {Side::above_right, diagonal, -diagonal, 0, 1},
    {Side::above, 0, -1, 0.5, 1},
    {Side::above_left, -diagonal, -diagonal, 1, 1},
    {Side::left, -1, 0, 1, 0.5},
    {Side::below_left, -diagonal, diagonal, 1, 0},
    {Side::below, 0, 1, 0.5, 0},
    {Side::below_right, diagonal, diagonal, 0, 0},
}};

std::size_t place_index(Side side) {
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].side == side) return i;
    return 1;   // a centred text falls back on the places from the upper right
}

Placement at_place(const TextToPlace& t, const Around& p, double distance) {
    const double height = t.above + t.below;
    const double ax = t.anchor.x + p.ux * distance, ay = t.anchor.y + p.uy * distance;
    Placement out;
    out.box.left = ax - p.attach_x * t.width;
    out.box.top = ay - p.attach_y * height;
    out.box.right = out.box.left + t.width;
    out.box.bottom = out.box.top + height;
    out.baseline = {out.box.left, out.box.top + t.above};
    return out;
}

Placement centred(const TextToPlace& t) {
    Placement out;
    out.box = {t.anchor.x - t.width / 2, t.anchor.y - (t.above + t.below) / 2, t.anchor.x + t.width / 2,
               t.anchor.y + (t.above + t.below) / 2};
    out.baseline = {out.box.left, out.box.top + t.above};
    return out;
}

// The box moved the least way into the bounds.
Placement kept_inside(Placement p, const Box& bounds) {
    double dx = 0, dy = 0;
    if (p.box.right > bounds.right) dx = bounds.right - p.box.right;
    if (p.box.left + dx < bounds.left) dx = bounds.left - p.box.left;
    if (p.box.bottom > bounds.bottom) dy = bounds.bottom - p.box.bottom;
    if (p.box.top + dy < bounds.top) dy = bounds.top - p.box.top;
    p.box = {p.box.left + dx, p.box.top + dy, p.box.right + dx, p.box.bottom + dy};
    p.baseline = {p.baseline.x + dx, p.baseline.y + dy};
    return p;
}

// A little clear space around a text, so that two texts never touch.
Box padded(const Box& b) { return {b.left - 0.4, b.top - 0.3, b.right + 0.4, b.bottom + 0.3}; }

// The places a text tries, in order: on its anchor when centred; then the
// preferred place, its neighbours on either side, the opposite last; the same on
// rings farther out.
constexpr int ring_count = 4;
constexpr int candidate_count = 1 + 8 * ring_count;

bool candidate(const TextToPlace& t, int k, Placement& p) {
    if (k == 0) {
        if (t.side != Side::centre) return false;
        p = centred(t);
        return true;
    }
    const int ring = (k - 1) / 8, step = (k - 1) % 8;
    const double size = t.above + t.below;
    const double rings[ring_count] = {t.gap, t.gap + 1.2 * size, t.gap + 2.6 * size, t.gap + 4.5 * size};
    const int turn = (step + 1) / 2 * (step % 2 == 1 ? 1 : -1);   // 0, 1, -1, 2, -2, ...
    const std::size_t index = (place_index(t.side) + 16 + static_cast<std::size_t>(turn)) % 8;
    p = at_place(t, places[index], rings[ring]);
    p.far = ring > 0;
    return true;
}

}  // namespace

Placement preferred_place(const TextToPlace& t) {
    Placement p;
    if (!candidate(t, 0, p)) candidate(t, 1, p);
    return p;
}

Placement place_text(Obstacles& obstacles, const TextToPlace& t, const Box& bounds) {
    Placement best, p;
    int best_hits = -1;
    for (int k = 0; k < candidate_count && best_hits != 0; ++k) {
        if (!candidate(t, k, p) || !p.box.inside(bounds)) continue;
        if (t.may_be_left_off && obstacles.overlaps_text(padded(p.box))) continue;
        // Counting stops where this place can no longer beat the best one so far.
        const int h = obstacles.hits(padded(p.box), best_hits < 0 ? -1 : best_hits);
        if (best_hits < 0 || h < best_hits) {
            best = p;
            best_hits = h;
        }
    }
    if (best_hits < 0 && t.may_be_left_off) {
        best.left_off = true;
        return best;
    }
    if (best_hits < 0) {   // no place inside the bounds: the first, moved into them
        best = kept_inside(preferred_place(t), bounds);
        best_hits = obstacles.hits(padded(best.box));
    }
    best.clear = best_hits == 0;
    obstacles.add_box(padded(best.box));
    return best;
}

}  // namespace telai::plot
