// The text console. On a terminal the screen is cleared and the cursor placed with
// ANSI sequences and a key is read in raw mode; in a pipe the same text is written
// without control sequences and nothing ever waits for input that cannot come.
#include "report/console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/errors.h"
#include "terminal/line_editor.h"
#include "terminal/screen_map.h"
#include "core/stream_io.h"

namespace telai {

namespace {

bool terminal = false;
bool utf8_console = false;
bool break_typed = false;             // Ctrl-C was the key of a key wait
std::FILE* console_stream = stdout;   // standard error when standard output holds a result
bool console_gone = false;            // its stream failed: the text goes to standard error

// The console stream failed (a pipe closed by its reader, a terminal hung up): what
// is still to be written goes to standard error, and the run stops with "Device I/O
// error", unless it is already writing a stop.
void console_failed() {
    console_gone = true;
    if (!in_stop_handling()) fatal_error("Device I/O error");
}

void write_console(std::string_view bytes) {
    if (!console_gone && std::ferror(console_stream)) console_failed();
    if (console_gone) {
        if (console_stream != stderr) std::fwrite(bytes.data(), 1, bytes.size(), stderr);
        return;
    }
    if (!write_through(console_stream, bytes)) console_failed();
}

// Where the program's 80 x 25 screen stands on the terminal (only on a terminal).
ScreenMap& screen_map() {
    static ScreenMap map;
    return map;
}

void read_terminal_size() {
    winsize ws{};
    if (::ioctl(::fileno(console_stream), TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        screen_map().resize(ws.ws_row, ws.ws_col);
    else
        screen_map().resize(25, 80);
}

// Characters shown, for the map: a UTF-8 character takes one column.
int shown_columns(std::string_view bytes, bool utf8) {
    if (!utf8) return static_cast<int>(bytes.size());
    int n = 0;
    for (char c : bytes)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void write_move(const ScreenMap::Move& move) {
    std::string bytes;
    if (move.scroll_lines > 0) {
        bytes += "\x1b[" + std::to_string(screen_map().rows()) + ";1H";
        bytes.append(static_cast<std::size_t>(move.scroll_lines), '\n');
    }
    bytes += "\x1b[" + std::to_string(move.row) + ";" + std::to_string(move.column) + "H";
    write_console(bytes);
}

class ConsoleTarget : public PrintTarget {
public:
    bool is_console() const override { return true; }
    void flush() override { console_flush(); }
    void set_position(int column) {
        pos_ = column;
        row_text_.clear();
    }
    // What stands on the cursor's row from its start, as shown (the prompt of an
    // answer typed on it).
    const std::string& row_text() const { return row_text_; }
protected:
    void emit(std::string_view cp437) override {
        const std::string shown = utf8_console ? cp437_to_utf8(cp437) : std::string(cp437);
        write_console(shown);
        row_text_ += shown;
        if (terminal) screen_map().text(static_cast<int>(cp437.size()));
    }
    void emit_line_end() override {
        write_console("\n");
        row_text_.clear();
        if (terminal) screen_map().line_end();
    }
    int line_width() const override { return 80; }
private:
    std::string row_text_;
};

ConsoleTarget& console_target() {
    static ConsoleTarget target;
    return target;
}

// Ctrl-C, and the signals that ask a program to end (kill, a closed terminal, the
// quit key): each is a break, so that the report and the console are flushed and
// the stop is written.
constexpr int break_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void on_break_signal(int signal) { note_break_request(signal); }

// Whether the user named a locale at all (LC_ALL, LC_CTYPE or LANG, not empty).
bool locale_is_set() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

bool locale_is_utf8() {
    std::setlocale(LC_CTYPE, "");
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, "C");   // the programs' own texts are bytes
    return utf8;
}

void ensure_open(int fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
        int null_fd = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null_fd >= 0 && null_fd != fd) {
            ::dup2(null_fd, fd);
            ::close(null_fd);
        }
    }
}

}  // namespace

void console_init() {
    for (int fd = 0; fd <= 2; ++fd) ensure_open(fd);
    console_stream = stdout;
    console_gone = false;
    break_typed = false;
    console_target().set_position(0);
    terminal = ::isatty(0) && ::isatty(1);
    if (terminal) read_terminal_size();
    const char* forced = std::getenv("TELAI_CONSOLE");
    if (forced && std::strcmp(forced, "cp437") == 0) utf8_console = false;
    else utf8_console = !locale_is_set() || locale_is_utf8();

    struct sigaction sa{};
    sa.sa_handler = on_break_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;   // no restart: a read in progress returns and sees the break
    for (int signal : break_signals) ::sigaction(signal, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool console_is_terminal() { return terminal; }
bool console_utf8() { return utf8_console; }
std::FILE* console_file() { return console_stream; }

PrintTarget& console() { return console_target(); }

void console_flush() {
    if (console_gone) return;
    if (!flush_through(console_stream)) console_failed();
}

bool console_lost() { return console_gone; }

void console_to_standard_error() {
    console_flush();
    console_stream = stderr;
    terminal = ::isatty(0) && ::isatty(2);
    if (terminal) read_terminal_size();
}

int console_rows() { return terminal ? screen_map().rows() : 25; }

void console_report_text(std::string_view bytes, bool utf8) {
    if (terminal) screen_map().text(shown_columns(bytes, utf8));
}

void console_report_line_end() {
    if (terminal) screen_map().line_end();
}

void console_leave() {
    if (!terminal) return;
    const int row = screen_map().cursor_row(), column = screen_map().cursor_column();
    const ScreenMap::Move move = screen_map().go_below_all_text();
    if (move.scroll_lines > 0 || move.row != row || column != 1) write_move(move);
    console_flush();
}

void console_clear() {
    if (terminal) {
        write_console("\x1b[2J\x1b[H");
        read_terminal_size();   // the window may have changed size since the last time
        screen_map().clear();
    }
    else if (console_target().position() != 0) write_console("\n");   // a fresh screen starts a new line
    console_target().set_position(0);
}

void console_locate(int row, int col) {
    if (terminal) {
        write_move(screen_map().locate(row, col));
    } else if (console_target().position() != 0) {
        write_console("\n");   // in a pipe a new position starts a new line
    }
    console_target().set_position(col - 1);
}

namespace {
// An answer typed on a terminal, with line editing; the cursor ends at the start of
// the next row.
std::string read_edited_line(Completion completion) {
    std::string line;
    const bool typed = edit_line(console_target().row_text(), completion, console_stream, line);
    check_break();
    if (!typed) fatal_error("Input past end of file");
    return line;
}
}  // namespace

std::string console_read_line(Completion completion) {
    console_flush();
    if (terminal) {
        const std::string line = read_edited_line(completion);
        screen_map().text(shown_columns(line, true));
        screen_map().line_end();
        console_target().set_position(0);
        return line;
    }
    std::string line;
    for (;;) {
        int c = std::getc(stdin);
        if (c == EOF) {
            if (std::ferror(stdin) && errno == EINTR) {
                std::clearerr(stdin);
                check_break();
                continue;
            }
            if (line.empty()) fatal_error("Input past end of file");
            break;
        }
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    check_break();
    write_console("\n");   // in a pipe nothing echoed the line end
    console_target().set_position(0);
    return line;
}

void console_wait_key() {
    console_flush();
    if (!terminal) {
        int c = std::getc(stdin);
        (void)c;   // one byte, or nothing at the end of input
        check_break();
        return;
    }
    termios saved{};
    if (::tcgetattr(0, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(0, TCSANOW, &raw);
    unsigned char key = 0;
    ssize_t n;
    do { n = ::read(0, &key, 1); } while (n < 0 && errno == EINTR && !break_requested());
    if (n == 1 && key == 27) {
        // A cursor or function key sends an escape sequence: take it as one key.
        pollfd pfd{0, POLLIN, 0};
        unsigned char rest[16];
        while (::poll(&pfd, 1, 30) > 0 && ::read(0, rest, sizeof rest) > 0) {}
    }
    ::tcsetattr(0, TCSANOW, &saved);
    if (n == 1 && key == 3) {   // Ctrl-C typed as the key
        break_typed = true;
        note_break_request(SIGINT);
    }
    check_break();
}

bool console_break_typed() { return break_typed; }

void console_write_raw(const std::string& bytes) {
    if (!terminal) return;
    write_console(bytes);
    screen_map().text(shown_columns(bytes, true));
}

}  // namespace telai
