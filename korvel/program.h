// KORVEL: the program's descriptor for the common run (banner, end row and
// message, switches) and the settings made from the command tail.
#pragma once
#include "run.h"
#include "model.h"

namespace korvel {

extern const telai::ProgramDescriptor descriptor;

// /SI, /C, /D and /R, tested in the command tail, and the units they choose.
Settings settings_from_switches();

}  // namespace korvel
