// Load terms of the slope-deflection equations, per load case.
#pragma once
#include "model.h"

namespace mistro {

// The applied moment at each node (node moments and fixed-end moments of the beam
// loads) and the shear of each storey (the floor forces at and above it).
void compute_load_terms(const FrameData& frame, const LoadCase& load, LoadTerms& load_terms);

}  // namespace mistro
