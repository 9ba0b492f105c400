// Stiffness terms that do not depend on the loads: members, nodes, and for every
// storey the lateral stiffness of each direction, the stiffness centre, the
// torsional stiffness about it and the signed lever arm of every frame.
#pragma once
#include "model.h"

namespace dulik {

struct StoreyCentre {
    float stiffness = 0;  // S = sum of the frame stiffness k(t)
    float centre = 0;     // c = stiffness-weighted mean of the distances
    float polar = 0;      // P = polar sum about c
};

// The frames first..last (one direction) in storey i.
StoreyCentre storey_centre(const Building& b, long i, long first, long last);

void compute_stiffness(Building& b);

}  // namespace dulik
