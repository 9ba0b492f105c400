// What the run of MISTRO hands to the export beside its report (--json, --csv,
// --csv-it): each step does its work only when the export was asked for.
#pragma once
#include "combinations/combinations.h"
#include "model.h"

namespace mistro {

// The switches in force and the units, once the switches are read.
void export_settings(const Settings& settings);
// The frame as read: the groups read in full, also after a stop in the reading.
void export_frame(const FrameData& frame);
// The loads of a load case, once read.
void export_load_case_data(const FrameData& frame, const LoadCase& load);
// The results of a load case, once worked out (before they are printed).
void export_load_case_results(const FrameData& frame, const Settings& settings, const LoadCaseResults& results);

// The results of a combination: its record in results.combinations and its CSV rows.
void export_combination(const FrameData& frame, const Settings& settings, const telai::Combination& combination,
                        const LoadCaseResults& results);
// The envelope of the combinations: results.envelope and its CSV tables.
void export_envelope(const FrameData& frame, const Settings& settings, const telai::LoadCombinations& combinations,
                     const ActionEnvelope& envelope);

}  // namespace mistro
