// The results of one load case in the report.
#pragma once
#include "model.h"

namespace mistro {

// Floor displacements, then the end actions of the beams and of the columns.
void print_results(const FrameData& frame, const Settings& settings, const LoadCaseResults& results);

}  // namespace mistro
