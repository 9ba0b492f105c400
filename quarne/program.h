// QUARNE: distribution of the storey forces of a building among its frames.
#pragma once
#include "run/run.h"

namespace quarne {

// Banner, version, unit rule and end message of the program.
extern const telai::ProgramDescriptor descriptor;

// The whole run, inside the run of a program.
void run();

}  // namespace quarne
