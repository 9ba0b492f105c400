// The storey forces as data, for --json and --csv: the data as read and one record
// per floor, in the order of the report (the top floor first).
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "export/results_json.h"

namespace duraz {

// The switches in force, as the run reads them: {"/SI"} or {}.
std::vector<std::string> switches_in_force(const Settings& settings);

// The switches, the units and the results list, once the switches are read.
void start_storey_export(const Settings& settings);
// input: storey_count, force_factors [c1..c5], storeys[] {storey, height, weight}.
void export_storey_data(const StoreyData& d);
// results.storeys[] and the rows of piani.csv, the top floor first.
void export_storey_forces(const StoreyData& d, const Settings& settings, const StoreyForces& f);

telai::Json storey_data_json(const StoreyData& d);
telai::Json storey_force_json(const StoreyData& d, long storey, const StoreyForces& f);

}  // namespace duraz
