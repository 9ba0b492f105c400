// The results of MISTRO as CSV tables, one file per table of the report, the load
// case in the first column of every row.
#pragma once
#include "combinations/combinations.h"
#include "model.h"

namespace mistro {

// The rows of one load case: floor displacements (spostamenti.csv), beam end
// actions (travi.csv), column end actions (pilastri.csv) and, under "/R", the
// storey stiffness of the separate frames (rigidezze.csv).
void add_csv_rows(const FrameData& frame, const Settings& settings, const LoadCaseResults& results);

// The rows of one combination: its factors (combinazioni.csv), then its floor
// displacements, beam and column end actions in the tables of a load case, named
// combinazioni_spostamenti.csv, combinazioni_travi.csv, combinazioni_pilastri.csv.
void add_combination_csv_rows(const FrameData& frame, const Settings& settings,
                              const telai::Combination& combination, const LoadCaseResults& results);

// The envelope, one row per end action: inviluppo_travi.csv, inviluppo_pilastri.csv.
void add_envelope_csv_rows(const FrameData& frame, const Settings& settings,
                           const telai::LoadCombinations& combinations, const ActionEnvelope& envelope);

}  // namespace mistro
