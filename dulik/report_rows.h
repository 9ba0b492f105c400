// Pieces of the rows that the reports share: a frame's tag at the head of its first
// row and the blanks in its place on the rows that follow, and the fold of a row
// that holds one group per storey.
#pragma once
#include <string>

#include "model.h"

namespace dulik {

// The blanks that stand under a frame tag.
inline const std::string frame_tag_blanks(9, ' ');

// "x" for a frame parallel to x, "y" for one parallel to y.
std::string axis_letter(const Building& b, long t);

// A text on the output unit, the row kept open.
void print_text(const std::string& text);

// The frame tag "## !" (or "### !"): the position in its direction and the letter.
void print_frame_tag(const Building& b, long t, const char* tmpl, const std::string& letter);

// Before the group of floor i (below the top) a new row starts when (storeys - i) is
// a multiple of the groups per row; it is indented under the first group.
void fold_storey_groups(const Building& b, long i, long groups_per_row, int indent);

}  // namespace dulik
