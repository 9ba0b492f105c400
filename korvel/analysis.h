// Steps 4 to 8 of a KORVEL run, on the data file and output unit already open:
// the frame read and reported, drawn, numbered, assembled and factorised once,
// then every load condition until the end of the data file.
#pragma once
#include "model.h"

namespace korvel {

void run_analysis(const Settings& settings);

}  // namespace korvel
