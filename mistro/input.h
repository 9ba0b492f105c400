// Reading the frame and its load cases from the data file.
#pragma once
#include "model.h"

namespace mistro {

// The frame; under "/C" every value is echoed on the output unit as it is read.
void read_frame(FrameData& frame, const Settings& settings);
// The next load case; false when the load cases have ended (end of data or three
// zero flags).
bool read_load_case(const FrameData& frame, const Settings& settings, LoadCase& load);

}  // namespace mistro
