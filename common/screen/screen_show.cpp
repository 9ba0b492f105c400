/*
 * Draws pixel rows as braille text. Each cell's eight dots are gathered into a bit mask from
 * blocks of pixels, the mask becomes one UTF-8 character, and the finished lines are placed on the
 * terminal one text row at a time. The naming of numbered image files is separate from this path.
 */
#include "screen/screen_show.h"

#include <algorithm>

#include "report/console.h"

namespace telai {

namespace {

// Bit of each dot of a braille cell (U+2800 + bits), by dot column and dot row.
constexpr unsigned braille_bit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// Bits 0x01 give U+2801, written E2 A0 81: the top four bits of the code go into the first byte
// and six into each of the others.
std::string braille_cell(unsigned bits) {
    if (bits == 0) return " ";
    const unsigned code = 0x2800 + bits;  // three UTF-8 bytes: E2 A0..A3 80..BF
    std::string cell;
    cell += static_cast<char>(0xE0 | (code >> 12));
    cell += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    cell += static_cast<char>(0x80 | (code & 0x3F));
    return cell;
}

// Whether any pixel of the block [c1, c2) x [r1, r2) is lit.
bool block_lit(const GraphicsScreen& screen, int c1, int c2, int r1, int r2) {
    for (int r = r1; r < r2; ++r)
        for (int c = c1; c < c2; ++c)
            if (screen.lit(c, r)) return true;
    return false;
}

}  // namespace

std::vector<std::string> braille_lines(const GraphicsScreen& screen, int first_row,
                                       int last_row, int text_cols, int text_rows) {
    std::vector<std::string> lines;
    const int pixel_rows = last_row - first_row + 1;
    const int dot_cols = 2 * text_cols, dot_rows = 4 * text_rows;
    for (int t = 0; t < text_rows; ++t) {
        std::string line;
        for (int cell = 0; cell < text_cols; ++cell) {
            unsigned bits = 0;
            for (int dc = 0; dc < 2; ++dc) {
                for (int dr = 0; dr < 4; ++dr) {
                    const int i = 2 * cell + dc, j = 4 * t + dr;
                    // Both edges come from the same integer formula, so neighbouring blocks meet
                    // without gap or overlap even when the division is uneven. At width 720 and 80
                    // cells there are 160 dots, and the first two cover columns 0-3 and 4-8. With
                    // fewer pixels than dots some blocks are empty and stay dark.
                    const int c1 = i * screen.width() / dot_cols;
                    const int c2 = (i + 1) * screen.width() / dot_cols;
                    const int r1 = first_row + j * pixel_rows / dot_rows;
                    const int r2 = first_row + (j + 1) * pixel_rows / dot_rows;
                    if (block_lit(screen, c1, c2, r1, r2)) bits |= braille_bit[dc][dr];
                }
            }
            line += braille_cell(bits);
        }
        lines.push_back(line);
    }
    return lines;
}

void show_screen_rows(const GraphicsScreen& screen, int first_row, int last_row,
                      int first_text_row, int last_text_row) {
    if (!console_is_terminal() || screen.width() == 0) return;
    // A terminal of fewer rows than the screen gets the drawing in the rows it has.
    last_text_row = std::min(last_text_row, console_rows());
    if (last_text_row < first_text_row) return;
    // The line count follows the shortened range, so the pixels are squeezed, not cut: text rows 8
    // to 25 on a 20-row terminal become 13 lines.
    const auto lines = braille_lines(screen, first_row, last_row, 80,
                                     last_text_row - first_text_row + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        console_locate(first_text_row + static_cast<int>(i), 1);
        console_write_raw(lines[i]);
    }
    console_flush();
}

void show_whole_screen(const GraphicsScreen& screen) {
    show_screen_rows(screen, 0, screen.height() - 1, 1, 25);
}

std::string numbered_path(const std::string& path, int number) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    const std::string tag = "-" + std::to_string(number);
    // The tag goes at the end when there is no dot, when the last dot belongs to a folder, or when
    // it begins the file name: "out/.pianta" and 2 give "out/.pianta-2". Otherwise it goes before
    // the last dot, so "a.b.png" and 1 give "a.b-1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == 0 ||
        (slash != std::string::npos && dot == slash + 1))
        return path + tag;
    return path.substr(0, dot) + tag + path.substr(dot);
}

}  // namespace telai
