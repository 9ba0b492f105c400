// The band solver in extended precision throughout, the reference of the tests and
// benchmarks of korvel/solver.h (the same steps, the same results).
#pragma once
#include "solver.h"

namespace korvel::extended {

PivotOutcome factorise(Stiffness& k);
PivotOutcome solve(const Stiffness& k, Table<float>& f);

}  // namespace korvel::extended
