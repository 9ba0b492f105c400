// The program descriptor of MISTRO, its settings and its run.
#pragma once
#include "model.h"
#include "run.h"

namespace mistro {

extern const telai::ProgramDescriptor descriptor;

// The settings of technical units (t, m, kg/cm2) or SI units (kN, m, N/mm2), with
// every switch off; the run adds its switches.
Settings unit_settings(bool si_units);

void run();

}  // namespace mistro
