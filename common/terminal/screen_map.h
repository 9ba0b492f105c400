// The programs place their text on an 80 x 25 screen; a real terminal may have more
// rows or fewer. The map keeps where each row of the program's screen stands on the
// terminal and which terminal rows hold text, so that placing the cursor never
// writes over text already shown (the last page of a report sent to the screen,
// then the end message at row 23): when the row asked for holds text, or has
// scrolled away, the program's screen moves down to start on the first free line
// below all the text, scrolling the terminal when it must. Nothing ever waits.
#pragma once
#include <vector>

namespace telai {

class ScreenMap {
public:
    ScreenMap() { resize(25, 80); }
    // The terminal's size (rows and columns); the rows hold nothing.
    void resize(int rows, int columns);
    int rows() const { return rows_; }
    // The terminal was cleared: cursor at the top left, the program's row 1 there.
    void clear();
    // `columns` characters were written at the cursor (wrapping at the terminal's width).
    void text(int columns);
    // A line end was written (the last row scrolls the terminal up).
    void line_end();

    // How to reach a place: first `scroll_lines` line ends written with the cursor
    // on the terminal's last row, then the cursor placed at terminal row `row`,
    // column `column`. The console writes the bytes of a move.
    struct Move { int scroll_lines = 0; int row = 1; int column = 1; };
    // The cursor moved to the program's row and column.
    Move locate(int row, int column);
    // A fresh line below all the text (where the shell's prompt goes at the end),
    // and the cursor moved there.
    Move go_below_all_text();

    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }

private:
    int lowest_text_row() const;
    void apply(const Move& move);
    int rows_ = 25, columns_ = 80;
    int row_ = 1, column_ = 1;        // the cursor on the terminal (column_ may be columns_ + 1: wrap due)
    int origin_ = 1;                  // terminal row of the program's row 1 (below 1 once scrolled away)
    std::vector<int> text_end_;       // per terminal row: the last column holding text (0 none)
};

}  // namespace telai
