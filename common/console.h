// The 80 x 25 text console. On a terminal: ANSI cursor control, edited answer lines,
// a raw single-key wait. In a pipe: the same text without control sequences, answers
// read as lines, and a key wait that reads one byte or end of input (never hangs).
#pragma once
#include <cstdio>
#include <string>

#include "printer.h"

namespace telai {

// Prepare the console once at start-up: reopen closed descriptors 0-2 on /dev/null,
// detect a terminal, choose CP437 or UTF-8 output, install the break handler for
// Ctrl-C and the termination signals.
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
std::string console_read_line();
// Wait for one key press (a cursor or function key counts as one).
void console_wait_key();
// Write raw bytes to the terminal (drawings); nothing in a pipe.
void console_write_raw(const std::string& bytes);

// Code page 437 to UTF-8, one character at a time.
std::string cp437_to_utf8(std::string_view cp437);

}  // namespace telai
