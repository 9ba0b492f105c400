// The setup of a whole run with switches on the command line. Filled field by field:
// GCC 12 warns on a designated RunSetup that leaves out a field without a default
// (args, env, input).
#pragma once
#include <initializer_list>
#include <string>

#include "program_run.h"

namespace dulik_test {

inline telai::testing::RunSetup with_switches(std::initializer_list<std::string> args) {
    telai::testing::RunSetup setup;
    setup.args = args;
    return setup;
}

}  // namespace dulik_test
