// The program descriptor of MISTRO, its settings and its run.
#pragma once
#include "model.h"
#include "run/run.h"

namespace mistro {

extern const telai::ProgramDescriptor descriptor;

// The settings of technical units (t, m, kg/cm2) or SI units (kN, m, N/mm2), with
// every switch off; the run adds its switches.
Settings unit_settings(bool si_units);

void run();
// The run with the relaxation capped at `sweep_cap` sweeps per load case instead
// of max_sweeps (the fuzz target's, to keep its runs short; never a user's run).
void run_with_sweep_cap(long sweep_cap);

}  // namespace mistro
