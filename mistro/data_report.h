// The data restated as tables in the report.
#pragma once
#include "model.h"

namespace mistro {

// The frame, once per run: heights, spans and sections, the modulus.
void print_data_report(const FrameData& frame, const Settings& settings);
// The loads of one load case.
void print_load_tables(const FrameData& frame, const Settings& settings, const LoadCase& load);

}  // namespace mistro
