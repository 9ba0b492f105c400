// Showing the virtual graphics screen: on a terminal as Unicode braille cells in
// the text rows below the program's text. In a pipe nothing is drawn. (The PNG
// image of the screen is written by the drawing module: screen/screen_png.h.)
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

// "pianta.png" and 2 give "pianta-2.png"; a name without extension gets "-2".
std::string numbered_path(const std::string& path, int number);

}  // namespace telai
