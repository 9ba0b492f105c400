// DULIK: spatial analysis of a building of plane frames tied by rigid floors.
#pragma once
#include "run.h"

namespace dulik {

extern const telai::ProgramDescriptor descriptor;

// The whole run, handed to the run layer by main().
void run();

}  // namespace dulik
