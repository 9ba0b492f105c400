// The two ways the chain stops before its end: wrong input, found before any
// program runs, and a step whose program stopped.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace catena {

// Wrong input: the message names the file, the line and the key. Exit status 1,
// the data-error status of the six programs.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "edificio.toml, riga 12: <text>".
[[noreturn]] void bad_input(const std::string& file, long line, const std::string& text);

// The line that points a data-file stop at the trace of the values read: the
// trace file when telai --trace wrote one, else the option.
std::string trace_hint(const std::string& trace_file);

// A step whose program stopped, or whose results cannot be read: the step, the
// program's own message, the files it left; the chain ends with `exit_status`.
struct StepStopped : std::runtime_error {
    std::vector<std::string> program_message;   // the program's last console lines
    std::vector<std::string> files_kept;
    int exit_status = 2;
    int signal = 0;                             // the stop signal that interrupted the chain, 0: none
    int step_status = -1;                       // then: how the step ended (-1: it was not started)
    StepStopped(const std::string& step, std::vector<std::string> message, std::vector<std::string> files,
                int status)
        : std::runtime_error(step), program_message(std::move(message)), files_kept(std::move(files)),
          exit_status(status) {}
};

}  // namespace catena
