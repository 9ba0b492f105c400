// The data report: node coordinates and constraints, members and sections, moduli.
#pragma once
#include "model.h"

namespace korvel {

void print_data_report(const Frame& frame, const Settings& settings);

}  // namespace korvel
