// How a chain that stopped says so on the console.
#pragma once
#include <string>

#include "failures.h"
#include "workspace.h"

namespace catena {

// The lines of the stop, as written on standard error: the step, the program's
// own message, the signal that interrupted the chain, the files kept.
std::string stop_text(const StepStopped& stop, const Workspace* work);

}  // namespace catena
