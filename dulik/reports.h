// The three reports written to the output unit: data (once per run), loads and
// results (once per load case).
#pragma once
#include "building.h"

namespace dulik {

void print_data_report(const Building& b);
void print_load_report(const Building& b, const LoadCase& lc);
void print_results_report(const Building& b, const Solution& s);

}  // namespace dulik
