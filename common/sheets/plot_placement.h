// Placing the labels of a sheet beside the drawn lines and the labels already
// placed: a label tries the eight places around its anchor, its preferred side
// first, then the same places farther out; it takes the first place that touches
// nothing, or else the one that touches least. Everything is on the paper, in mm
// from the sheet's top left corner, y downward.
#pragma once
#include <vector>

#include "sheets/plot_page.h"

namespace telai::plot {

struct PaperPoint {
    double x = 0, y = 0;
};

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool inside(const Box& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};

// True when the segment a-b passes through the box.
bool segment_crosses(PaperPoint a, PaperPoint b, const Box& box);

// What a label must keep off: the segments of the drawn lines and the boxes of
// the labels placed. A grid of square cells keeps each query to its neighbourhood.
class Obstacles {
public:
    Obstacles(double width_mm, double height_mm);
    void add_segment(PaperPoint a, PaperPoint b);
    void add_box(const Box& box);
    // How many segments and boxes the box touches; the count stops at `enough`
    // when that is not negative.
    int hits(const Box& box, int enough = -1);
    // True when the box overlaps a placed text.
    bool overlaps_text(const Box& box);
private:
    struct Segment {
        PaperPoint a, b;
    };
    std::vector<int>& cell(int col, int row);
    void cells_of(const Box& box, int& c0, int& r0, int& c1, int& r1) const;
    double cell_mm_;
    int cols_, rows_;
    std::vector<std::vector<int>> cells_;   // obstacle numbers: segments >= 0, boxes < 0
    std::vector<Segment> segments_;
    std::vector<Box> boxes_;
    std::vector<unsigned> seen_;            // query stamp of each obstacle
    unsigned query_ = 0;
};

// A text to place: its size about its own reference point (the left end of the
// baseline), and the anchor and side it asks for.
struct TextToPlace {
    PaperPoint anchor;
    double width = 0, above = 0, below = 0;   // extents from the baseline's left end
    Side side = Side::above_right;
    double gap = 1;
    bool may_be_left_off = false;   // takes a place clear of the other texts, or none
};

struct Placement {
    PaperPoint baseline;   // left end of the baseline
    Box box;
    bool clear = true;     // touches nothing
    bool far = false;      // moved beyond the first ring: a leader shows its anchor
    bool left_off = false; // no place clear of the other texts for a text that may do without
};

// The place of `text` inside `bounds`, recorded among the obstacles (unless the
// text is left off).
Placement place_text(Obstacles& obstacles, const TextToPlace& text, const Box& bounds);
// The place `text` asks for, whatever stands there.
Placement preferred_place(const TextToPlace& text);

}  // namespace telai::plot
