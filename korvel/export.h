// The run's data and results handed to the export that --json, --csv or --csv-it
// ask for: each step does nothing when no export is asked.
#pragma once
#include <vector>

#include "combinations/combinations.h"
#include "model.h"

namespace korvel {

// The switches in force and the units of the document.
void export_settings(const Settings& settings);

// The frame as read, once it is reported.
void export_frame(const Frame& frame, const Settings& settings);

// The equation counts and the band.
void export_equations(const Equations& eqs);

// The loads of a condition, as soon as they are read (before the support actions
// take their place in `loads`).
void export_loads(const Frame& frame, long condition, const Loads& loads);

// The results of a condition: its record in the document and its rows in the
// tables nodi.csv, aste.csv, vincoli.csv and, under /R, piani.csv.
void export_results(const Settings& settings, const ConditionResults& results);

// The results of a combination: its record in results.combinations and its rows
// in combinazioni.csv (the factors), combinazioni_nodi.csv, combinazioni_aste.csv
// and combinazioni_vincoli.csv.
void export_combination(const Settings& settings, const telai::Combination& combination,
                        const ConditionResults& results);

// The envelope of the combinations: results.envelope and inviluppo_aste.csv.
void export_envelope(const Settings& settings, const telai::LoadCombinations& combinations,
                     const std::vector<MemberEnvelope>& envelope);

}  // namespace korvel
