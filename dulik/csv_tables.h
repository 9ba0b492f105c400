// The results of DULIK as CSV tables, one file per table, the load case in the
// first column of every row.
#pragma once
#include "combinations/combinations.h"
#include "model.h"

namespace dulik {

// The stiffness centres of the storeys (centri.csv), once per run.
void add_centre_rows(const Building& b);
// The rows of one load case: storey movements (impalcati.csv), floor displacements
// and storey shears of every frame (spostamenti.csv), beam end actions (travi.csv),
// column end actions (pilastri.csv).
void add_csv_rows(const Building& b, const Settings& settings, const Solution& s, const LoadCaseResults& results);

// The rows of one combination: its factors (combinazioni.csv), then its results in
// the tables of a load case, named combinazioni_impalcati.csv,
// combinazioni_spostamenti.csv, combinazioni_travi.csv, combinazioni_pilastri.csv.
void add_combination_csv_rows(const Building& b, const Settings& settings, const telai::Combination& combination,
                              const CaseResults& combined);

// The envelope, one row per end action: inviluppo_travi.csv, inviluppo_pilastri.csv.
void add_envelope_csv_rows(const Building& b, const Settings& settings, const telai::LoadCombinations& combinations,
                           const ActionEnvelope& envelope);

}  // namespace dulik
