// A small model of a terminal for the tests of the console on a pseudo-terminal:
// it takes the bytes a program wrote (UTF-8 text, line ends, the cursor and erase
// sequences the console uses), keeps the rows that scrolled away, and notes every
// character written over a different one shown since the screen was cleared (a
// blank written there counts too: it rubs out what stood there).
#pragma once
#include <string>
#include <vector>

namespace telai::testing {

class TerminalScreen {
public:
    TerminalScreen(int rows, int columns);
    void feed(const std::string& bytes);
    // The rows that scrolled away, then the rows of the screen, blanks at the end removed.
    std::vector<std::string> transcript() const;
    // The rows of the screen each time it was cleared, just before (a page the user
    // saw, such as a plan waiting for a key), blanks at the end removed.
    const std::vector<std::vector<std::string>>& cleared_pages() const { return pages_; }
    // Rows that scrolled away so far.
    std::size_t scrolled_rows() const { return scrolled_.size(); }
    // Characters written over a different one still on the screen.
    const std::vector<std::string>& overwrites() const { return overwrites_; }
    int cursor_row() const { return row_ + 1; }       // from 1
    int cursor_column() const { return column_ + 1; }
    // Whether the cursor stands at the start of a row with nothing on it or below it.
    bool cursor_below_all_text() const;

private:
    struct Cell {
        std::string text = " ";
        bool written = false;   // since the screen was cleared
    };
    void put(const std::string& cell);
    void line_feed();
    void control_sequence(const std::string& parameters, char command);
    std::string row_text(const std::vector<Cell>& row) const;
    std::vector<std::string> screen_rows() const;
    int rows_, columns_;
    int row_ = 0, column_ = 0;
    bool wrap_due_ = false;
    std::vector<std::vector<Cell>> screen_;
    std::vector<std::string> scrolled_;
    std::vector<std::string> overwrites_;
    std::vector<std::vector<std::string>> pages_;
    std::string pending_;   // an escape sequence or a UTF-8 character not yet whole
};

}  // namespace telai::testing
