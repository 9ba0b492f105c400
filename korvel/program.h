// KORVEL: the program's descriptor for the common frame (banner, end row and
// message, switches) and the switches read from the command tail.
#pragma once
#include "run.h"
#include "model.h"

namespace korvel {

extern const telai::ProgramDescriptor descriptor;

// /SI, /C, /D and /R, tested in the command tail before the questions.
Options read_options();

}  // namespace korvel
