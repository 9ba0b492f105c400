// The page model of the engineering drawings: a drawing is a list of pages, each
// page a list of shapes in world coordinates (metres, y upward) and of labels.
// Sizes that belong to the paper (text height, arrowheads, markers, the offset of a
// dimension line) are in millimetres. The layout (plot_layout.h) maps the world onto
// the sheet with one scale for x and y and places the labels beside the lines.
// Texts are code page 437, like every text of the programs.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace telai::plot {

// A point of the model, m.
struct Point {
    double x = 0, y = 0;
};

// An offset on the paper, mm, y upward like the world.
struct Offset {
    double dx = 0, dy = 0;
};

struct Colour {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

// The colours of the drawings: the model in dark blue, what loads it in red, what
// the program computed in green, what measures it in grey; texts in black.
namespace colours {
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour model{0.05, 0.15, 0.55};
inline constexpr Colour load{0.80, 0.10, 0.10};
inline constexpr Colour result{0.00, 0.50, 0.20};
inline constexpr Colour measure{0.40, 0.40, 0.40};
inline constexpr Colour white{1, 1, 1};
}  // namespace colours

struct Pen {
    Colour colour = colours::black;
    double width_mm = 0.25;
    bool dashed = false;
};

// Pens of the drawings, by what they draw.
namespace pens {
inline constexpr Pen outline{colours::model, 0.50, false};   // members, plan outline
inline constexpr Pen axis{colours::model, 0.25, true};       // frame lines, axes
inline constexpr Pen load{colours::load, 0.35, false};
inline constexpr Pen result{colours::result, 0.35, false};
inline constexpr Pen measure{colours::measure, 0.18, false}; // dimension and leader lines
}  // namespace pens

// The side of its anchor a label prefers; the layout tries the others when that
// place is taken. `centre` puts the label on its anchor.
enum class Side { centre, right, above_right, above, above_left, left, below_left, below, below_right };

// The side nearest to the direction (dx, dy), y upward: a label pushed away from a
// vertex along the outward bisector of its corner.
Side side_toward(double dx, double dy);

struct Label {
    Point at;                  // anchor in the world
    Offset shift;              // the anchor moved on the paper (the end of a paper arrow)
    std::string text;          // code page 437
    Side side = Side::above_right;
    double size_mm = 2.0;      // height of the capitals
    double gap_mm = 1.0;       // clear space between the anchor and the text
    Colour colour = colours::black;
    bool bold = false;
    bool may_be_left_off = false;   // rather left off than written over another text
};

// A line through points, closed into a polygon when asked, filled when given a fill.
struct Polyline {
    std::vector<Point> points;
    Pen pen;
    bool closed = false;
    std::optional<Colour> fill = std::nullopt;
};

struct Circle {
    Point centre;
    double radius = 0;   // m
    Pen pen;
    std::optional<Colour> fill = std::nullopt;
};

// A mark of paper size at a point: nodes, the centroid, the stiffness centre.
enum class MarkerShape { dot, ring, cross, ring_cross, square };
struct Marker {
    Point at;
    MarkerShape shape = MarkerShape::dot;
    double size_mm = 1.5;   // diameter or side
    Pen pen;
};

// An arrow between two points of the world, the head at `head`.
struct Arrow {
    Point tail, head;
    Pen pen;
    double head_mm = 2.5;
};

// An arrow of paper length pointing at `head` from the direction (dx, dy): a load
// whose size is told by its label, not by its length.
struct PaperArrow {
    Point head;
    Offset direction;        // from tail to head, any length
    double length_mm = 10;
    Pen pen;
    double head_mm = 2.5;
};

// A dimension of the distance from `from` to `to` measured along `along`: the
// dimension line runs parallel to `along`, `offset_mm` beyond `reference` on the
// left of `along` (negative: on its right), the extension lines from the two points
// out to it, ticks at its ends. Its text is a label (Page::dimension adds both).
struct Dimension {
    Point from, to;
    Offset along;
    Point reference;
    double offset_mm = 8;
};

// A symbol of paper size fixed at a point of the world: each path is a list of
// offsets in mm from the point (supports, springs, hinges).
struct Glyph {
    Point at;
    std::vector<std::vector<Offset>> paths;
    Pen pen;
    bool closed = false;
    std::optional<Colour> fill = std::nullopt;
};

using Shape = std::variant<Polyline, Circle, Marker, Arrow, PaperArrow, Dimension, Glyph>;

// One page of a drawing. Shapes are drawn in the order given, fills first; labels
// are placed in the order given, so the ones that matter most come first.
struct Page {
    std::string title;                 // "Pianta 1", "Piano 4 - taglio in direzione x"
    std::vector<std::string> notes;    // lines of the title block under the title
    std::vector<Shape> shapes;
    std::vector<Label> labels;
    // A chart (a spectrum over the periods) is not a drawing to scale: its axes
    // carry their own scales, and the sheet has no scale bar nor scale ratio.
    bool to_scale = true;

    void line(Point a, Point b, const Pen& pen);
    void polyline(std::vector<Point> points, const Pen& pen, bool closed = false);
    void polygon(std::vector<Point> points, const Pen& pen, Colour fill);
    void circle(Point centre, double radius, const Pen& pen);
    void marker(Point at, MarkerShape shape, const Pen& pen, double size_mm = 1.5);
    // An arrow with its label beside the middle of its shaft.
    void arrow(Point tail, Point head, const Pen& pen, const std::string& text = "",
               Side side = Side::above);
    // A paper arrow with its label beside its tail.
    void paper_arrow(Point head, Offset direction, double length_mm, const Pen& pen,
                     const std::string& text = "", Side side = Side::above);
    // The length from -> to, the dimension line parallel to it.
    void dimension(Point from, Point to, double offset_mm, const std::string& text);
    // The distance from -> to along `along` (an extent: along x, below the lowest
    // point of a plan), the dimension line `offset_mm` beyond `reference`.
    void dimension(Point from, Point to, Offset along, Point reference, double offset_mm,
                   const std::string& text);
    // A symbol of paper size at a point: a support, a spring, a hinge.
    void glyph(Point at, std::vector<std::vector<Offset>> paths, const Pen& pen, bool closed = false,
               std::optional<Colour> fill = std::nullopt);
    // The label added, to set its other fields (valid until the next label is added).
    Label& label(Point at, const std::string& text, Side side = Side::above_right);
};

// The sheets of a run: its pages in order.
using Sheets = std::vector<Page>;

}  // namespace telai::plot
