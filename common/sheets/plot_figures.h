// The figures of the report as labels of the drawings: a value is written by the
// report's own template field, so that the drawing and the report show the same
// digits ("40.75" where the report prints "F = 40.75 t").
#pragma once
#include <string>

namespace telai::plot {

// The characters number field `field` (1 the first) of `tmpl` writes for `value`,
// without the blanks that align it in the report: "40.75" for
// ("    F =###.## t", 40.75). A value the field cannot hold keeps the report's "%"
// mark; a template without that field gives "".
std::string report_figure(const std::string& tmpl, float value, int field = 1);

// The same followed by the unit the template writes after that field:
// "40.75 t" for ("    F =###.## t", 40.75).
std::string report_figure_with_unit(const std::string& tmpl, float value, int field = 1);

// The text with its leading and trailing blanks taken away and each run of blanks
// inside made one: "piano  4    W = 300.00 t" gives "piano 4 W = 300.00 t".
std::string tidy(const std::string& text);

}  // namespace telai::plot
