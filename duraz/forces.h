#pragma once
#include "model.h"

namespace duraz {

// Floor levels, the two sums, gamma and the force of each floor, then the storey
// shears.
StoreyForces compute_storey_forces(const StoreyData& d);

}  // namespace duraz
