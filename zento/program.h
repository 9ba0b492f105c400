// ZENTO: area, centroid and polar radius of gyration of polygonal floor plans,
// each drawn with a cross at its centroid on the graphics screen.
#pragma once
#include "run/run.h"

namespace zento {

extern const telai::ProgramDescriptor descriptor;

void run();

}  // namespace zento
