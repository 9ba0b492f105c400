// The 80 x 25 text console. On a terminal: ANSI cursor control, edited answer lines,
// a raw single-key wait; the program's 80 x 25 screen is mapped onto the terminal,
// whatever its size, so that placing the cursor never writes over text shown. In a pipe: the same text without control sequences, answers
// read as lines, and a key wait that reads one byte or end of input (never hangs).
#pragma once
#include <cstdio>
#include <string>

#include "core/cp437.h"
#include "terminal/line_editor.h"
#include "report/printer.h"

namespace telai {

// Prepare the console once at start-up: reopen closed descriptors 0-2 on /dev/null,
// detect a terminal, choose CP437 or UTF-8 output, install the break handler for
// Ctrl-C and the termination signals.
// The console writes UTF-8 unless the locale named has another character set, or
// TELAI_CONSOLE=cp437 asks for the bytes of code page 437; with no locale named
// (LANG unset) nothing tells the terminal's encoding, and UTF-8 is the likely one.
void console_init();
bool console_is_terminal();
// From here on the console text goes to standard error: standard output then holds
// a result of the run alone (a report or a document written to "-").
void console_to_standard_error();
// The stream the console writes to (standard output, or standard error after
// console_to_standard_error): where the output unit "CON" writes too.
std::FILE* console_file();
bool console_utf8();        // the console shows UTF-8 (else code page 437 bytes)

// The console as a print target (80 columns, wraps at column 80).
PrintTarget& console();

void console_clear();                  // clear the screen, cursor at row 1, column 1
void console_locate(int row, int col); // place the cursor (1-based)
// Flush the console text; a console that can no longer be written is "Device I/O
// error" (outside a stop, which is then written on standard error).
void console_flush();
bool console_lost();        // the console failed: its text now goes to standard error
// Read one typed line (without its line end); end of input is "Input past end of file".
// On a terminal the line is edited, with file-name completion when asked for.
std::string console_read_line(Completion completion = Completion::none);
// Wait for one key press (a cursor or function key counts as one). Ctrl-C as the
// key is a user break.
void console_wait_key();
// Whether a user break was typed as the key of a key wait: the user is at the
// keyboard and wants out, and the run ends without asking for another key.
bool console_break_typed();
// Write raw bytes to the terminal (drawings, UTF-8, one column a character);
// nothing in a pipe.
void console_write_raw(const std::string& bytes);
// Rows of the terminal (25 in a pipe): a drawing fits in what there is.
int console_rows();
// What a report sent to the screen ("CON") writes on the terminal, so that the
// console knows where the cursor stands.
void console_report_text(std::string_view bytes, bool utf8);
void console_report_line_end();
// At the end of the run: the cursor on a fresh line below all the text shown, for
// the shell's prompt.
void console_leave();

}  // namespace telai
