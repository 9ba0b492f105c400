// Hard copy of the graphics screen on a dot-matrix printer: the screen read from
// its video memory and sent as single-density bit-image lines of 8 needles, the
// picture turned a quarter turn clockwise (the first printed line is the screen's
// left edge, the first dot column of each line its bottom row).
#pragma once
#include <string>

#include "screen/graphics.h"

namespace korvel {

// The printer bytes for the screen in its current mode: modes 12 and 11 give 80
// lines of 480 dot columns, mode 2 80 lines of 400 (each screen row twice), each
// framed by the line spacing 24/216 inch before and 36/216 inch after. Other modes
// have no copy: the empty string.
std::string hard_copy_bytes(const telai::GraphicsScreen& screen);

// Send the hard copy into the report's printer stream, raw, when the output unit
// is "PRN"; nothing otherwise.
void print_hard_copy(const telai::GraphicsScreen& screen);

}  // namespace korvel
