// The data and the results of a run as JSON, under the names that docs/json.md
// gives: the frame as read and the loads of a condition as values, the results of
// a condition or a combination and the envelope as text. Numbers are the stored
// values in the units the report prints.
#pragma once
#include <string>
#include <vector>

#include "combinations/combinations.h"
#include "model.h"
#include "export/results_json.h"

namespace korvel {

// The units of every quantity of the document, by quantity name.
telai::Json units_json(const Settings& settings);

// The frame as read: title, nodes with their constraints and springs, beams,
// moduli, sections, members.
telai::Json frame_json(const Frame& frame, const Settings& settings);

// The equation counts and the band shown on the console.
telai::Json equations_json(const Equations& eqs);

// The loads of one condition, the nodes and members the data report lists.
telai::Json loads_json(const Frame& frame, long condition, const Loads& loads);

// One record of results.load_conditions as JSON text (one object), ready for the
// export; the storey rows under /R only.
std::string condition_json_text(const Settings& settings, const ConditionResults& results);

// One record of results.combinations: its name and factors, then the tables of a
// condition.
std::string combination_json_text(const telai::Combination& combination, const ConditionResults& results);

// results.envelope: per member, per end, per action its extremes and their
// combinations.
std::string envelope_json_text(const telai::LoadCombinations& combinations,
                               const std::vector<MemberEnvelope>& envelope);

}  // namespace korvel
