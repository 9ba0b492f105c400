// The program descriptor of MISTRO and its run, called inside the program frame.
#pragma once
#include "run.h"

namespace mistro {

extern const telai::ProgramDescriptor descriptor;
void run();

}  // namespace mistro
