// The report of the data: node coordinates and constraints, members and sections,
// moduli; then, for each load condition, its loads.
#pragma once
#include "model.h"

namespace korvel {

void print_data_report(const Frame& frame, const Settings& settings);

// The nodal loads and the member loads of one load condition, each table only
// when the condition has records of its kind.
void print_loads(const Frame& frame, const Settings& settings, const Loads& loads);

}  // namespace korvel
