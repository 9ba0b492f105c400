// A run broken off by the user: the program's standard input stays open (so it
// waits for more), and once its console shows a given text it gets SIGINT, as a
// user's Ctrl-C.
#pragma once
#include <string>
#include <vector>

#include "testing/run_binary.h"

namespace telai::testing {

// Run `program` in `work_dir`, feed `input`, and send SIGINT once the console
// (standard output or standard error) holds `wait_for`; then close standard input
// and collect what is left. Gives up after a minute.
RunResult run_interrupted(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input, const std::string& work_dir,
                          const std::string& wait_for);

}  // namespace telai::testing
