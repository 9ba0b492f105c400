// A page of a drawing laid out on its sheet: an A4 sheet across, with a frame, the
// title block at the lower right and the scale bar at the lower left; the model
// mapped into the rest with one scale for x and y, a scale of the engineer's scale
// rule (1:50, 1:75, 1:100, 1:125, 1:150, 1:200, ...), and its labels placed beside
// its lines.
// Everything laid out is on the paper, in mm from the sheet's top left corner.
#pragma once
#include <string>
#include <vector>

#include "sheets/plot_page.h"
#include "sheets/plot_placement.h"
#include "sheets/plot_text.h"

namespace telai::plot {

// The sheet: A4 across. The top margin leaves room for the running header of the
// report typeset as a PDF, the left one for binding.
struct SheetSize {
    static constexpr double width = 297, height = 210;
    static constexpr double frame_left = 20, frame_top = 12, frame_right = 287, frame_bottom = 200;
};

// What the title block says besides the page's own title and notes.
struct SheetInfo {
    std::string program;     // "ZENTO  vers. 1.2 (rev. 11.93)", code page 437
    std::string data;        // "Dati: pianta_a_L.dat", code page 437
    int number = 1, count = 1;
};

struct PaperPath {
    std::vector<PaperPoint> points;
    Pen pen;
    bool closed = false;
    std::optional<Colour> fill = std::nullopt;
};

struct PaperCircle {
    PaperPoint centre;
    double radius = 0;
    Pen pen;
    std::optional<Colour> fill = std::nullopt;
};

struct PaperText {
    PaperPoint baseline;     // left end of the baseline
    double em = 3;           // em size, mm
    Face face = Face::sans;
    Colour colour = colours::black;
    std::string utf8;
    bool knockout = false;   // it lies over a line: a white ground behind it
    Box box;
};

// One scale maps the world onto the paper: x to the right, y upward.
struct Mapping {
    double mm_per_m = 10;
    double origin_x = 0, origin_y = 0;   // the paper point of the world's origin
    double denominator = 100;            // the scale is 1:denominator
    PaperPoint operator()(Point p) const { return {origin_x + mm_per_m * p.x, origin_y - mm_per_m * p.y}; }
};

using PaperShape = std::variant<PaperPath, PaperCircle>;

// Where the title block holds what SheetInfo says: the texts of the program, of
// the data and of the sheet's number, filled in by fill_sheet_info.
struct SheetInfoTexts {
    std::size_t program = 0, data = 0, number = 0;   // in LaidOutPage::texts
    std::size_t number_row = 0;                       // the row of the sheet's number
    double top = 0;                                   // of the title block
    bool present = false;
};

struct LaidOutPage {
    double width_mm = SheetSize::width, height_mm = SheetSize::height;
    Mapping mapping;
    std::vector<PaperShape> shapes;      // drawn in order: the filled areas come first
    std::vector<PaperText> texts;        // drawn last
    SheetInfoTexts info_texts;
};

// The smallest denominator of the scale rule (1, 1.25, 1.5, 2, 2.5, 3, 4, 5 or 7.5
// times a power of ten) that is at least `wanted`.
double standard_denominator(double wanted);

// The length of the scale bar: the longest of 1, 2, 5 times a power of ten (m)
// that is at most `longest_mm` long on the paper.
double scale_bar_length(double mm_per_m, double longest_mm);

// Lay out `page` on its sheet.
LaidOutPage lay_out(const Page& page, const SheetInfo& info);

// The title block's program, data and "Foglio n di N" written anew from `info`:
// a run lays out each sheet as it is placed, before it knows how many there will
// be, and numbers them when it draws them. Nothing else on the sheet depends on
// them.
void fill_sheet_info(LaidOutPage& page, const SheetInfo& info);

// The area of the sheet the model is fitted into (tests).
Box model_area();

}  // namespace telai::plot
