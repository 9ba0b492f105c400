// DULIK: spatial analysis of a building of plane frames tied by rigid floors.
#pragma once
#include "run/run.h"

namespace dulik {

extern const telai::ProgramDescriptor descriptor;

// The whole run, handed to the run layer by main().
void run();
// The run with the relaxation capped at `sweep_cap` sweeps per load case instead
// of max_sweeps (the fuzz target's, to keep its runs short; never a user's run).
void run_with_sweep_cap(long sweep_cap);

}  // namespace dulik
