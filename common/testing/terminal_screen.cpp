/*
 * Turns the bytes a program wrote into a grid of character cells. Bytes gather in feed until a
 * character or escape sequence is whole; text then goes to put, and cursor and erase commands to
 * control_sequence, all sharing one cursor, one grid and the wrap_due_ flag. Rows pushed off the
 * top and pages wiped by a full clear are copied before they go. Incomplete bytes stay pending
 * between calls, so the output may be fed in pieces cut anywhere.
 */
#include "testing/terminal_screen.h"

#include <cstdlib>

namespace telai::testing {

namespace {

// The high bits of the lead byte give the length: 0xC3 masks to 0xC0, so two bytes. A stray
// continuation byte counts as one, so feed does not wait for more after it.
int utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}
}  // namespace

TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(rows), columns_(columns),
      screen_(static_cast<std::size_t>(rows), std::vector<Cell>(static_cast<std::size_t>(columns))) {}

void TerminalScreen::line_feed() {
    if (row_ + 1 < rows_) {
        ++row_;
        return;
    }
    // The top row is saved as text before it is erased; the blank row added below keeps the grid
    // at rows_ rows, so row_ stays a valid index.
    scrolled_.push_back(row_text(screen_.front()));
    screen_.erase(screen_.begin());
    screen_.emplace_back(static_cast<std::size_t>(columns_));
}

void TerminalScreen::put(const std::string& cell) {
    // The wrap waits for another character: with 80 columns the 80th leaves column_ at 79 and sets
    // the flag, and only the 81st moves down. A full line followed by CR LF therefore leaves no
    // blank row.
    if (wrap_due_) {
        wrap_due_ = false;
        column_ = 0;
        line_feed();
    }
    Cell& old = screen_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)];
    if (old.written && old.text != cell)
        overwrites_.push_back("row " + std::to_string(row_ + 1) + " column " + std::to_string(column_ + 1) + ": '" +
                              old.text + "' -> '" + cell + "'");
    old = Cell{cell, true};
    if (column_ + 1 < columns_) ++column_;
    else wrap_due_ = true;
}

void TerminalScreen::control_sequence(const std::string& parameters, char command) {
    std::vector<int> numbers;
    std::string number;
    // The added semicolon closes the last number, so numbers is never empty: "2;5" gives 2 and 5,
    // and "" gives a single 0.
    for (char c : parameters + ";") {
        if (c == ';') { numbers.push_back(number.empty() ? 0 : std::atoi(number.c_str())); number.clear(); }
        else if (c >= '0' && c <= '9') number.push_back(c);
    }
    auto at = [&](std::size_t i, int otherwise) { return i < numbers.size() && numbers[i] > 0 ? numbers[i] : otherwise; };
    wrap_due_ = false;
    switch (command) {
    case 'H': case 'f':
        row_ = std::min(at(0, 1), rows_) - 1;
        column_ = std::min(at(1, 1), columns_) - 1;
        break;
    case 'A': row_ = std::max(0, row_ - at(0, 1)); break;
    case 'B': row_ = std::min(rows_ - 1, row_ + at(0, 1)); break;
    case 'C': column_ = std::min(columns_ - 1, column_ + at(0, 1)); break;
    case 'D': column_ = std::max(0, column_ - at(0, 1)); break;
    case 'J':
        if (numbers[0] == 2) {
            pages_.push_back(screen_rows());
            for (auto& row : screen_) row.assign(static_cast<std::size_t>(columns_), Cell{});
        }
        break;
    case 'K':
        // Erased cells become unwritten again, so text put there later is not noted as an
        // overwrite.
        for (int c = column_; c < columns_; ++c) screen_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(c)] = Cell{};
        break;
    default: break;   // modes and the like: nothing on the screen
    }
}

void TerminalScreen::feed(const std::string& bytes) {
    for (char ch : bytes) {
        pending_.push_back(ch);
        const auto first = static_cast<unsigned char>(pending_[0]);
        if (first == 0x1b) {
            if (pending_.size() < 2) continue;
            if (pending_[1] != '[') { pending_.clear(); continue; }   // a two-byte escape: nothing shown
            const auto last = static_cast<unsigned char>(pending_.back());
            // The '[' itself lies between 0x40 and 0x7e, hence the size test. For ESC [ 2 J the
            // size is 4, and substr(2, 1) passes on "2".
            if (pending_.size() > 2 && last >= 0x40 && last <= 0x7e) {
                control_sequence(pending_.substr(2, pending_.size() - 3), static_cast<char>(last));
                pending_.clear();
            }
            continue;
        }
        if (static_cast<int>(pending_.size()) < utf8_length(first)) continue;
        const std::string cell = pending_;
        pending_.clear();
        if (first == '\r') { column_ = 0; wrap_due_ = false; }
        else if (first == '\n') { wrap_due_ = false; line_feed(); }
        else if (first == '\b') { wrap_due_ = false; if (column_ > 0) --column_; }
        else if (first == 7) {}   // the bell
        else if (first >= 32) put(cell);
    }
}

std::string TerminalScreen::row_text(const std::vector<Cell>& row) const {
    std::string text;
    for (const auto& cell : row) text += cell.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::vector<std::string> TerminalScreen::screen_rows() const {
    std::vector<std::string> lines;
    for (const auto& row : screen_) lines.push_back(row_text(row));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> TerminalScreen::transcript() const {
    std::vector<std::string> lines = scrolled_;
    for (const auto& line : screen_rows()) lines.push_back(line);
    return lines;
}

bool TerminalScreen::cursor_below_all_text() const {
    if (column_ != 0) return false;
    for (int r = row_; r < rows_; ++r)
        if (!row_text(screen_[static_cast<std::size_t>(r)]).empty()) return false;
    return true;
}

}  // namespace telai::testing
