// The report of the building's data, once per run: heights, frame positions, beam
// spans and sections, column sections and the modulus of elasticity.
#pragma once
#include "model.h"

namespace dulik {

void print_data_report(const Building& b, const Settings& settings);

}  // namespace dulik
