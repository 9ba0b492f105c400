// Failure model shared by every program: a fatal error (an English text of the
// run-time system, such as "Division by zero") or the data-error stop, both raised
// as exceptions and caught once by the run layer (run.cpp).
#pragma once
#include <stdexcept>
#include <string>

namespace telai {

// Exit statuses of a run.
enum ExitStatus { exit_normal = 0, exit_data_error = 1, exit_fatal = 2, exit_break = 130 };

struct FatalError : std::runtime_error {
    std::string where;  // short Italian phrase naming the step or item, may be empty
    FatalError(const std::string& text, std::string where_ = "")
        : std::runtime_error(text), where(std::move(where_)) {}
};

struct DataErrorStop : std::runtime_error {
    std::string where;
    explicit DataErrorStop(std::string where_ = "")
        : std::runtime_error("STOP"), where(std::move(where_)) {}
};

// Raise the fatal error `text` ("Overflow", "Subscript out of range", ...).
[[noreturn]] void fatal_error(const std::string& text, const std::string& where = "");
// Raise the stop that follows the Italian messages about wrong data.
[[noreturn]] void data_error_stop(const std::string& where = "");

// The step or item the program is working on; used for the note after a fatal
// error that carries no place of its own. Programs set it as they go.
void set_location(const std::string& where);

// A user break (SIGINT) sets a flag; long loops and every print call this, which
// raises the fatal error "*Break*".
void check_break();
bool break_requested();
void note_break_request();   // from the signal handler: only sets the flag

}  // namespace telai
