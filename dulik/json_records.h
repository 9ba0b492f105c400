// The data and the results of DULIK as JSON values, under the names that
// docs/json.md gives them. Pure: they read the tables and return values.
#pragma once
#include <string>
#include <vector>

#include "combinations/combinations.h"
#include "model.h"
#include "export/results_json.h"

namespace dulik {

// The switches in force, as the document lists them ("/C", "/I").
std::vector<std::string> switches_in_force(const Settings& settings);
// The unit of every quantity of the document, by quantity name ("force": "t", ...).
telai::Json units_json(const Settings& settings);

// The building section as read, the groups read in full (all of them once the
// reading ended).
telai::Json building_json(const Building& b);
// The stiffness centre of every storey, the point the storey movements refer to.
telai::Json stiffness_centres_json(const Building& b);
// The loads of one load case as read.
telai::Json load_case_data_json(const Building& b, const LoadCase& lc);
// The results of one load case as the JSON text of its record: the storey
// movements, and frame by frame the floor displacements, the storey shears and the
// end actions of beams and columns.
std::string load_case_results_text(const Building& b, const Solution& s, const LoadCaseResults& results);

// One record of results.combinations: its name and factors, then the storey
// movements and the frames of a load case's record.
std::string combination_results_text(const Building& b, const telai::Combination& combination,
                                     const CaseResults& combined);

// results.envelope: for every frame, its beams and columns with the extremes of
// each end action.
std::string envelope_json_text(const Building& b, const telai::LoadCombinations& combinations,
                               const ActionEnvelope& envelope);

}  // namespace dulik
