// The letters of the drawings and of the report typeset as a PDF: DejaVu Sans on the
// drawings, DejaVu Sans Mono for the report's lines, through fontconfig. Metrics are
// taken unhinted, so a text measured for the layout has the same width on a PDF, an
// SVG and a PNG. The font caches are released when the process ends, so that a leak
// check sees none.
#pragma once
#include <cairo.h>

#include <string>
#include <string_view>

namespace telai::plot {

enum class Face { sans, sans_bold, mono };

// Capital height of the drawing faces as a fraction of their em: a label of
// `size_mm` has capitals `size_mm` high.
inline constexpr double capital_height = 0.73;

// The face, its em size in the context's units and the unhinted options on `cr`.
void use_font(cairo_t* cr, Face face, double em_size);

// Advance width of a UTF-8 text at an em size of 1.
double text_advance(std::string_view utf8, Face face);

// A code-page-437 text as UTF-8 for the fonts, control bytes as blanks.
std::string text_for_fonts(std::string_view cp437);

}  // namespace telai::plot
