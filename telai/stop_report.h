// How a chain that stopped says so: the lines on the console, and the summary of
// a run that did not end, which takes the place of the earlier run's.
#pragma once
#include <string>

#include "failures.h"
#include "model.h"
#include "workspace.h"

namespace catena {

// The lines of the stop, as written on standard error: the step, the program's
// own message, the signal that interrupted the chain, the files kept.
std::string stop_text(const StepStopped& stop, const Workspace* work);

// riepilogo.txt of a run that stopped: the building, that the run did not end
// and why, in the words of `stop_text`.
std::string stopped_summary_text(const BuildingInput& building, const std::string& stop_lines);

}  // namespace catena
