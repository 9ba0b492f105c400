// The results of DULIK as CSV tables, one file per table, the load case in the
// first column of every row.
#pragma once
#include "model.h"

namespace dulik {

// The stiffness centres of the storeys (centri.csv), once per run.
void add_centre_rows(const Building& b);
// The rows of one load case: storey movements (impalcati.csv), floor displacements
// and storey shears of every frame (spostamenti.csv), beam end actions (travi.csv),
// column end actions (pilastri.csv).
void add_csv_rows(const Building& b, const Solution& s, const LoadCaseResults& results, const Settings& settings);

}  // namespace dulik
