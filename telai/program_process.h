// Running one of the six programs as a process of its own.
#pragma once
#include <string>
#include <vector>

namespace catena {

// Runs `executable` with `args` inside `folder`, without a shell: standard input
// from /dev/null (a key wait reads the end of input and goes on), standard output
// and standard error both into `console_file`, in the order they are written.
// Returns the exit status, 128 + the signal's number when a signal ended it, or
// -1 when the program could not be started.
int run_in_folder(const std::string& executable, const std::vector<std::string>& args, const std::string& folder,
                  const std::string& console_file);

// The folder of the running command: the six programs stand beside it.
std::string own_folder();

}  // namespace catena
