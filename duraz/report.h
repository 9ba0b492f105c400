#pragma once
#include "model.h"
#include "report/printer.h"

namespace duraz {

// One line per floor, from the top floor down, then two empty lines.
void print_storey_forces(telai::PrintTarget& out, const StoreyData& d, const Settings& settings,
                         const StoreyForces& f);

}  // namespace duraz
