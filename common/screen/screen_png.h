// The virtual graphics screen saved as a PNG image for the user to keep (--png).
// Part of the drawing module (sheets/drawing_module.h): a program reaches it
// through telai::drawing::write_png (sheets/drawing.h), which reads the pixels
// off the screen.
#pragma once
#include <string>
#include <vector>

namespace telai {

// Write the screen's pixels, `width` in a row, rows from the top, as an 8-bit grey
// PNG: 255 for a lit pixel, 0 for one that is not. A file that cannot be written
// is "Path not found" or "Path/File access error".
void write_png(const std::vector<unsigned char>& pixels, int width, const std::string& path);

}  // namespace telai
