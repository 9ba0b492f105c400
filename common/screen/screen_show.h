// Showing the virtual graphics screen: on a terminal as Unicode braille cells in
// the text rows below the program's text, and as a PNG image for the user to keep.
// In a pipe nothing is drawn.
#pragma once
#include <string>
#include <vector>

#include "screen/graphics.h"

namespace telai {

// Pixel rows first_row..last_row of `screen` as `text_rows` lines of `text_cols`
// braille cells (UTF-8). Each cell holds 2 x 4 dots; a dot is lit when any pixel of
// its block is lit; a cell without dots is a blank.
std::vector<std::string> braille_lines(const GraphicsScreen& screen, int first_row,
                                       int last_row, int text_cols, int text_rows);

// On a terminal: draw pixel rows first_row..last_row in the 80 columns of text rows
// first_text_row..last_text_row (up to the terminal's last row). Nothing in a pipe.
void show_screen_rows(const GraphicsScreen& screen, int first_row, int last_row,
                      int first_text_row, int last_text_row);
// On a terminal: the whole screen over the 25 text rows. Nothing in a pipe.
void show_whole_screen(const GraphicsScreen& screen);

// Write the whole screen as an 8-bit grey PNG, lit pixels white on black.
// A file that cannot be written is "Path not found" or "Path/File access error".
void write_png(const GraphicsScreen& screen, const std::string& path);

// "pianta.png" and 2 give "pianta-2.png"; a name without extension gets "-2".
std::string numbered_path(const std::string& path, int number);

}  // namespace telai
