// The report of the loads of one load case: beam loads, node moments and floor
// forces, each table only when the load case has it.
#pragma once
#include "model.h"

namespace dulik {

void print_load_report(const Building& b, const Settings& settings, const LoadCase& lc);

}  // namespace dulik
