// The programs' 80 x 25 screen on terminals of other sizes: nothing shown is written
// over, and the shell's prompt comes on a fresh line below everything.
#include <gtest/gtest.h>

#include "testing/lines.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"
#include "testing/terminal_screen.h"

namespace {

using namespace telai::testing;

const TerminalSize sizes[] = {{25, 80}, {50, 120}, {24, 80}};

// Thirty storeys of 3 m and 100 t: a report of 32 lines, longer than a short
// terminal and shorter than a tall one, where row 23 still holds a report line.
std::string thirty_storeys() {
    std::string data = "30\r\n0.07, 1, 1, 1.2, 1\r\n";
    for (const char* value : {"3", "100"}) {
        for (int i = 1; i <= 30; ++i) data += std::string(value) + (i < 30 ? ", " : "\r\n");
    }
    return data;
}

TerminalScreen shown(const RunResult& run, TerminalSize size) {
    TerminalScreen screen(size.rows, size.columns);
    screen.feed(run.console);
    return screen;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

TEST(TerminalSize, AReportOnTheScreenIsNeverWrittenOverByTheEndMessage) {
    const std::string data = thirty_storeys();
    const ProgramRun to_file = run_on_data("duraz", data);
    ASSERT_EQ(to_file.status, 0) << to_file.console;
    for (const TerminalSize size : sizes) {
        const std::string dir = temp_dir("terminal");
        write_file(dir + "/d.dat", data);
        const RunResult run = run_on_terminal("duraz", {}, "d.dat\ncon\n", dir, {}, size);
        ASSERT_EQ(run.status, 0) << run.console;
        const TerminalScreen screen = shown(run, size);
        const auto lines = screen.transcript();
        EXPECT_TRUE(screen.overwrites().empty()) << size.rows << " rows: " << joined(screen.overwrites());
        // Every report line shown whole, in order, and the end message after the last.
        long at = 0;
        for (const std::string& line : to_file.report_lines) {
            if (line.empty()) continue;
            at = find_line(lines, line, at);
            ASSERT_GE(at, 0) << size.rows << " rows, missing: " << line << "\n" << joined(lines);
        }
        EXPECT_GE(find_line(lines, "Elaborazione terminata", at), 0) << size.rows << " rows\n" << joined(lines);
        EXPECT_TRUE(screen.cursor_below_all_text()) << size.rows << " rows, cursor row " << screen.cursor_row();
    }
}

TEST(TerminalSize, TheEndMessageKeepsRow23WhereTheRowIsFree) {
    const std::string dir = temp_dir("terminal");
    write_file(dir + "/d.dat", "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n");
    for (const TerminalSize size : {TerminalSize{25, 80}, TerminalSize{50, 120}}) {
        const RunResult run = run_on_terminal("duraz", {}, "d.dat\nr.txt\n", dir, {}, size);
        ASSERT_EQ(run.status, 0) << run.console;
        EXPECT_TRUE(contains(run.console, "\x1b[23;1HElaborazione terminata")) << size.rows;
        EXPECT_TRUE(shown(run, size).cursor_below_all_text()) << size.rows;
    }
}

// ZENTO's plan: the results in the text rows at the top, the drawing below them
// down to the last row the terminal has, all on the screen while the key is awaited.
TEST(TerminalSize, ThePlanDrawingFitsTheTerminalAndLeavesTheResultsWhole) {
    const std::string dir = temp_dir("terminal");
    write_file(dir + "/pianta.dat", read_file(source_path("examples/zento/rettangolo_4x3.dat")));
    for (const TerminalSize size : sizes) {
        const RunResult run = run_on_terminal("zento", {}, "pianta.dat\n\nx", dir, {}, size);
        ASSERT_EQ(run.status, 0) << run.console;
        const TerminalScreen screen = shown(run, size);
        EXPECT_TRUE(screen.overwrites().empty()) << size.rows << " rows: " << joined(screen.overwrites());
        EXPECT_TRUE(screen.cursor_below_all_text()) << size.rows;
        EXPECT_EQ(screen.scrolled_rows(), 0u) << size.rows;
        // The page of the plan, cleared after the key press for the end message.
        ASSERT_GE(screen.cleared_pages().size(), 3u);
        const auto& plan = screen.cleared_pages().back();
        ASSERT_GT(plan.size(), 8u) << size.rows;
        EXPECT_EQ(plan[0], "Area =  12.00 m2") << size.rows << "\n" << joined(plan);
        EXPECT_EQ(plan[4], "premi un tasto per continuare") << size.rows;
        EXPECT_TRUE(plan[5].empty() && plan[6].empty()) << size.rows;
        EXPECT_LE(plan.size(), static_cast<std::size_t>(std::min(size.rows, 25))) << size.rows;
    }
}

}  // namespace

namespace {

using namespace telai::testing;

// On a terminal the answers are edited lines: a cursor key moves along the line,
// the Tab key completes a file name in the first question.
TEST(AnswerEditing, CursorKeysAndFileNameCompletion) {
    struct Case { const char* typed; const char* what; };
    const Case cases[] = {
        {"da\t\nr.txt\n", "completion"},
        {"dati.dt\x1b[Da\nr.txt\n", "left arrow, then a letter put in"},
    };
    for (const Case& c : cases) {
        const std::string dir = temp_dir("editing");
        write_file(dir + "/dati.dat", "3\r\n0.07, 1, 1, 1.2, 1\r\n3, 3, 3\r\n100, 100, 100\r\n");
        const RunResult run = run_on_terminal("duraz", {}, c.typed, dir);
        EXPECT_EQ(run.status, 0) << c.what << "\n" << run.console;
        EXPECT_FALSE(read_file(dir + "/R.TXT").empty()) << c.what;
    }
}

TEST(AnswerEditing, EndOfInputAndABreakWhileTyping) {
    const std::string dir = temp_dir("editing");
    const RunResult ended = run_on_terminal("duraz", {}, "\x04x", dir);
    EXPECT_EQ(ended.status, 2);
    EXPECT_TRUE(contains(ended.console, "Input past end of file in DURAZ")) << ended.console;
    const RunResult broken = run_on_terminal("duraz", {}, "\x03\nx", dir);   // the break empties what was typed after it
    EXPECT_EQ(broken.status, 130);
    EXPECT_TRUE(contains(broken.console, "*Break* in DURAZ")) << broken.console;
}

}  // namespace

namespace {

using namespace telai::testing;

// Ctrl-C at ZENTO's key prompt: the run ends at once, its message on the text
// screen and not over the drawing, and no further key is asked for.
TEST(KeyWait, ABreakTypedAsTheKeyEndsTheRunAtOnce) {
    const std::string dir = temp_dir("terminal");
    const std::string plan = read_file(source_path("examples/zento/rettangolo_4x3.dat"));
    write_file(dir + "/pianta.dat", plan + plan);
    const RunResult run = run_on_terminal("zento", {}, "pianta.dat\n\n\x03", dir);
    EXPECT_EQ(run.status, 130) << run.console;
    EXPECT_FALSE(contains(run.console, "Hit any key")) << run.console;
    EXPECT_EQ(occurrences(run.console, "premi un tasto"), 1u);
    TerminalScreen screen(25, 80);
    screen.feed(run.console);
    EXPECT_TRUE(screen.overwrites().empty()) << screen.overwrites().front();
    const auto lines = screen.transcript();
    const long at = find_line(lines, "*Break* in ZENTO (pianta 1)");
    EXPECT_TRUE(at >= 0 && at < 3) << joined(lines);   // at the top of the text screen
    EXPECT_TRUE(screen.cursor_below_all_text());
}

}  // namespace
