// Stiffness terms that do not depend on the loads: members, nodes, and for every
// storey the lateral stiffness of each direction, the stiffness centre, the
// torsional stiffness about it and the signed lever arm of every frame.
#pragma once
#include "model.h"

namespace dulik {

void compute_stiffness(Building& b);

}  // namespace dulik
