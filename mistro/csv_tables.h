// The results of MISTRO as CSV tables, one file per table of the report, the load
// case in the first column of every row.
#pragma once
#include "model.h"

namespace mistro {

// The rows of one load case: floor displacements (spostamenti.csv), beam end
// actions (travi.csv), column end actions (pilastri.csv) and, under "/R", the
// storey stiffness of the separate frames (rigidezze.csv).
void add_csv_rows(const FrameData& frame, const Settings& settings, const LoadCaseResults& results);

}  // namespace mistro
