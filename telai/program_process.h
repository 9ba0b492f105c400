// Running one of the six programs as a process of its own.
#pragma once
#include <string>
#include <vector>

namespace catena {

// How a program's run ended.
struct ProgramEnd {
    int status = -1;           // exit status, 128 + the signal's number, -1: not started
    std::string console;       // the end of what it wrote on its console (the last 64 KiB)
    int console_error = 0;     // errno of a write of `console_file` that failed, 0 when all was written
};

// Runs `executable` with `args` inside `folder`, without a shell and in a process
// group of its own: standard input from /dev/null (a key wait reads the end of
// input and goes on), standard output and standard error both into one pipe, in
// the order they are written, whose text goes into `console_file` and is kept, so
// that the program's message is known when the file cannot be written (a full
// disk). A stop signal that reaches the chain meanwhile is handed on to it.
ProgramEnd run_in_folder(const std::string& executable, const std::vector<std::string>& args,
                         const std::string& folder, const std::string& console_file);

// The folder of the running command: the six programs stand beside it.
std::string own_folder();

}  // namespace catena
