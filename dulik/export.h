// What the run of DULIK hands to the export beside its report (--json, --csv,
// --csv-it): each step does its work only when the export was asked for.
#pragma once
#include "combinations/combinations.h"
#include "model.h"

namespace dulik {

// The switches in force and the units, once the switches are read.
void export_settings(const Settings& settings);
// The building section as read: the groups read in full, also after a stop in the
// reading.
void export_building(const Building& b);
// The stiffness centres of the storeys, once computed.
void export_stiffness_centres(const Building& b);
// The loads of a load case, once read.
void export_load_case_data(const Building& b, const LoadCase& lc);
// The results of a load case, once worked out (before they are printed).
void export_load_case_results(const Building& b, const Settings& settings, const Solution& s,
                              const LoadCaseResults& results);

// The results of a combination: its record in results.combinations and its CSV rows.
void export_combination(const Building& b, const Settings& settings, const telai::Combination& combination,
                        const CaseResults& combined);
// The envelope of the combinations: results.envelope and its CSV tables.
void export_envelope(const Building& b, const Settings& settings, const telai::LoadCombinations& combinations,
                     const ActionEnvelope& envelope);

}  // namespace dulik
