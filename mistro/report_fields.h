// Pieces of the report's headings and number templates that follow the units: a
// unit name set in a heading of fixed width, a figure with the decimals of the units.
#pragma once
#include <string>

namespace mistro {

// A template figure of `width` positions with `decimals` after the point:
// figure(7, 2) = "####.##".
std::string figure(int width, int decimals);
// The text with blanks before it, or after it, up to `width` positions.
std::string right_aligned(const std::string& text, int width);
std::string left_aligned(const std::string& text, int width);

}  // namespace mistro
