#include "terminal/screen_map.h"

#include <algorithm>

namespace telai {

void ScreenMap::resize(int rows, int columns) {
    rows_ = std::max(rows, 1);
    columns_ = std::max(columns, 1);
    text_end_.assign(static_cast<std::size_t>(rows_) + 1, 0);
    row_ = std::min(row_, rows_);
    column_ = std::min(column_, columns_);
}

void ScreenMap::clear() {
    std::fill(text_end_.begin(), text_end_.end(), 0);
    row_ = 1;
    column_ = 1;
    origin_ = 1;
}

void ScreenMap::line_end() {
    if (row_ < rows_) {
        ++row_;
    } else {   // the terminal scrolls: every row moves up one
        std::rotate(text_end_.begin() + 1, text_end_.begin() + 2, text_end_.end());
        text_end_.back() = 0;
        --origin_;
    }
    column_ = 1;
}

void ScreenMap::text(int columns) {
    for (int i = 0; i < columns; ++i) {
        if (column_ > columns_) line_end();   // the terminal wraps before the next character
        int& end = text_end_[static_cast<std::size_t>(row_)];
        end = std::max(end, column_);
        ++column_;
    }
}

int ScreenMap::lowest_text_row() const {
    for (int r = rows_; r >= 1; --r)
        if (text_end_[static_cast<std::size_t>(r)] > 0) return r;
    return 0;
}

ScreenMap::Move ScreenMap::go_below_all_text() {
    // The cursor is never left above the text: a fresh line is the one below both.
    int wanted = lowest_text_row() + 1;
    if (column_ == 1 && text_end_[static_cast<std::size_t>(row_)] == 0) wanted = std::max(wanted, row_);
    Move move;
    move.scroll_lines = std::max(0, wanted - rows_);
    move.row = std::min(wanted, rows_);
    apply(move);
    return move;
}

ScreenMap::Move ScreenMap::locate(int row, int column) {
    const int target = origin_ + row - 1;
    const bool free = target >= 1 && target <= rows_ && text_end_[static_cast<std::size_t>(target)] < column;
    Move move;
    move.column = std::min(column, columns_);
    if (free) {
        move.row = target;
        apply(move);
        return move;
    }
    // The program's screen moves down so that the row asked for is the first free
    // line below all the text (or, on a terminal of fewer rows, the row asked for
    // once the terminal has scrolled enough to show it).
    const int wanted = target >= 1 && target > rows_ && lowest_text_row() < target ? target
                                                                                 : lowest_text_row() + 1;
    move.scroll_lines = std::max(0, wanted - rows_);
    move.row = std::min(wanted, rows_);
    origin_ += wanted - target;
    apply(move);
    return move;
}

void ScreenMap::apply(const Move& move) {
    if (move.scroll_lines > 0) {
        row_ = rows_;
        for (int i = 0; i < move.scroll_lines; ++i) line_end();
    }
    row_ = move.row;
    column_ = move.column;
}

}  // namespace telai
