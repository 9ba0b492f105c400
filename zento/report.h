// The results of each plan: on the screen above its drawing, and on the output unit.
#pragma once
#include "model.h"
#include "report/printer.h"

namespace zento {

// The three result lines above the drawing, and the prompt at row 5.
void print_screen_report(telai::PrintTarget& screen, const PlanResults& r);
// Two empty lines and the three result lines on the output unit.
void print_unit_report(telai::PrintTarget& unit, const PlanResults& r);

}  // namespace zento
