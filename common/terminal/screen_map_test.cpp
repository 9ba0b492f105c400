#include "terminal/screen_map.h"

#include <gtest/gtest.h>

namespace {

using telai::ScreenMap;

// `lines` lines of text written from the top of a cleared terminal.
ScreenMap after_lines(int rows, int lines) {
    ScreenMap map;
    map.resize(rows, 80);
    map.clear();
    for (int i = 0; i < lines; ++i) {
        map.text(40);
        map.line_end();
    }
    return map;
}

TEST(ScreenMap, AFreeRowIsReachedDirectly) {
    ScreenMap map = after_lines(25, 20);
    const ScreenMap::Move move = map.locate(23, 1);
    EXPECT_EQ(move.scroll_lines, 0);
    EXPECT_EQ(move.row, 23);
    // Further along a row that holds text, as long as nothing is written over.
    map = after_lines(25, 20);
    EXPECT_EQ(map.locate(3, 41).row, 3);
    EXPECT_EQ(map.locate(3, 40).row, 21);
}

// The end message at row 23 after a report shown on the screen: it goes on the
// first free line below the report, whatever the terminal's height.
TEST(ScreenMap, ARowHoldingTextMovesTheScreenBelowIt) {
    struct Case { int rows, lines, scroll_lines, row; };
    const Case cases[] = {
        {50, 30, 0, 31},    // a tall terminal: the report's rows 1-30 are all still there
        {25, 30, 0, 25},    // the report scrolled: the free line below its last one
        {24, 30, 0, 24},
    };
    for (const Case& c : cases) {
        ScreenMap map = after_lines(c.rows, c.lines);
        const ScreenMap::Move move = map.locate(23, 1);
        EXPECT_EQ(move.scroll_lines, c.scroll_lines) << c.rows << " " << c.lines;
        EXPECT_EQ(move.row, c.row) << c.rows << " " << c.lines;
        // The rows that follow keep their places relative to it.
        map.text(22);
        map.line_end();
        EXPECT_EQ(map.locate(24, 1).row, std::min(c.row + 1, c.rows)) << c.rows << " " << c.lines;
    }
}

TEST(ScreenMap, TextOnTheLastRowScrollsTheTerminalForTheRowAskedFor) {
    ScreenMap map = after_lines(25, 30);
    map.text(10);   // a prompt left open on the last row
    const ScreenMap::Move move = map.locate(23, 1);
    EXPECT_EQ(move.scroll_lines, 1);
    EXPECT_EQ(move.row, 25);
}

TEST(ScreenMap, ARowBelowAShortTerminalScrollsIntoView) {
    ScreenMap map = after_lines(24, 5);
    const ScreenMap::Move move = map.locate(25, 1);
    EXPECT_EQ(move.scroll_lines, 1);
    EXPECT_EQ(move.row, 24);
    map.text(80);
    // The program's row 6, free, is now one terminal row higher.
    EXPECT_EQ(map.locate(6, 1).row, 5);
}

TEST(ScreenMap, LongLinesWrapAtTheTerminalsWidth) {
    ScreenMap map;
    map.resize(25, 80);
    map.clear();
    map.text(100);       // a report line wider than the terminal takes two rows
    map.line_end();
    EXPECT_EQ(map.cursor_row(), 3);
    EXPECT_EQ(map.locate(2, 1).row, 3);
    map.clear();
    map.text(80);        // a full row does not wrap before its line end
    map.line_end();
    EXPECT_EQ(map.cursor_row(), 2);
}

TEST(ScreenMap, TheEndLeavesTheCursorBelowAllText) {
    ScreenMap map = after_lines(50, 10);
    map.locate(3, 1);
    const ScreenMap::Move move = map.go_below_all_text();
    EXPECT_EQ(move.row, 11);
    ScreenMap full = after_lines(25, 25);
    EXPECT_EQ(full.go_below_all_text().row, 25);   // already on the free last row
}

}  // namespace
