/*
 * Declares what main hands to telai::run_program: the descriptor and the body.
 */
#pragma once
#include "run/run.h"

namespace duraz {

extern const telai::ProgramDescriptor descriptor;

void run();

}  // namespace duraz
