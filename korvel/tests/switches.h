// The setup of a whole run that differs from the plain one only by its switches.
// (Written out, not as {.args = ...}: GCC 12 warns about the fields left out.)
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "program_run.h"

namespace korvel::testing {

inline telai::testing::RunSetup switches(std::vector<std::string> args) {
    telai::testing::RunSetup setup;
    setup.args = std::move(args);
    return setup;
}

}  // namespace korvel::testing
