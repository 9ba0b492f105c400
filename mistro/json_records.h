// The data and the results of MISTRO as JSON values, under the names that
// docs/json.md gives them. Pure: they read the tables and return values.
#pragma once
#include <string>
#include <vector>

#include "combinations/combinations.h"
#include "model.h"
#include "export/results_json.h"

namespace mistro {

// The switches in force, as the document lists them ("/C", "/R", "/SI").
std::vector<std::string> switches_in_force(const Settings& settings);
// The unit of every quantity of the document, by quantity name ("force": "t", ...).
telai::Json units_json(const Settings& settings);

// The frame as read, the groups read in full (all of them once the reading ended).
telai::Json frame_json(const FrameData& frame);
// The loads of one load case as read.
telai::Json load_case_data_json(const FrameData& frame, const LoadCase& load);
// The results of one load case as the JSON text of its record: floor
// displacements, beam and column end actions and, under "/R", the storey stiffness
// of the separate frames.
std::string load_case_results_text(const FrameData& frame, const Settings& settings,
                                   const LoadCaseResults& results);

// One record of results.combinations: its name and factors, then the floor
// displacements and the beam and column end actions of a load case's record.
std::string combination_results_text(const FrameData& frame, const telai::Combination& combination,
                                     const LoadCaseResults& results);

// results.envelope: for every beam and column, the extremes of each end action.
std::string envelope_json_text(const FrameData& frame, const telai::LoadCombinations& combinations,
                               const ActionEnvelope& envelope);

}  // namespace mistro
