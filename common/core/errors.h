// Failure model shared by every program: a fatal error (an English text of the
// run-time system, such as "Division by zero") or the data-error stop, both raised
// as exceptions and caught once by the run layer (run.cpp).
#pragma once
#include <stdexcept>
#include <string>

namespace telai {

// Exit statuses of a run. A termination signal other than the user break ends the
// run with 128 + its number, as a shell reports it.
enum ExitStatus { exit_normal = 0, exit_data_error = 1, exit_fatal = 2, exit_break = 130 };

struct FatalError : std::runtime_error {
    std::string where;  // short Italian phrase naming the step or item, may be empty
    int signal = 0;     // "*Break*": the signal that asked for the break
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

// A user break (SIGINT) or a termination signal (SIGTERM, SIGHUP, SIGQUIT) sets a
// flag; long loops and every print call check_break(), which raises the fatal
// error "*Break*" carrying the signal.
void check_break();
bool break_requested();
void note_break_request(int signal);   // from the signal handler: only sets the flag

// From the stop of a run on, nothing may raise while the stop is written: further
// breaks are ignored and check_break() never raises.
void enter_stop_handling();
bool in_stop_handling();

// A fresh run: no location, no break pending, no stop in hand.
void reset_failure_state();

}  // namespace telai
