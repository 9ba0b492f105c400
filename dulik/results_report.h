// The report of the results of one load case: floor displacements of every frame,
// beam and column actions.
#pragma once
#include "model.h"

namespace dulik {

void print_results_report(const Building& b, const Settings& settings, const LoadCaseResults& results);

}  // namespace dulik
