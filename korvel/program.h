// KORVEL: plane frame of any layout by the displacement method, with inextensible
// beams, elastic supports and optional shear deformation. The program's descriptor
// for the common run, its settings and its run sequence.
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "run/run.h"

namespace korvel {

extern const telai::ProgramDescriptor descriptor;

// /SI, /C, /D and /R, tested in the command tail, and the units they choose.
Settings settings_from_switches();
// The switches those settings hold, as the command tail gives them ("/R", "/SI").
std::vector<std::string> switches_in_force(const Settings& settings);

void run();

}  // namespace korvel
