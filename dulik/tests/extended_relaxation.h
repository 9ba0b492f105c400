// DULIK's relaxation in extended precision throughout, the reference of the tests
// and the benchmark of relaxation.h (the same sweeps, the same results).
#pragma once
#include "relaxation.h"

namespace dulik::extended {

RelaxationOutcome solve_relaxation(const Building& b, const LoadCase& lc, const Settings& settings, Solution& s);

}  // namespace dulik::extended
