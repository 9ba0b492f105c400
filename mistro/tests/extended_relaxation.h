// MISTRO's relaxation in extended precision throughout, the reference of the tests
// and the benchmark of relaxation.h (the same sweeps, the same results).
#pragma once
#include "relaxation.h"

namespace mistro::extended {

RelaxationOutcome relax_load_case(const FrameData& frame, const MemberTerms& terms, const LoadTerms& load_terms,
                                  const Settings& settings, Solution& solution);

}  // namespace mistro::extended
