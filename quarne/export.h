// The storeys as data, for --json and --csv: the frames and each storey's data as
// read, and each storey's results as far as they were worked out (the lines its
// report gets to).
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "export/results_json.h"

namespace quarne {

// The switches in force, as the run reads them: {"/SI"} or {}.
std::vector<std::string> switches_in_force(const Settings& settings);

// The switches, the units and the lists, once the switches are read.
void start_storey_export(const Settings& settings);
// input: the frame counts, positions and the storey count.
void export_frames(const Building& b);
// input.storeys[]: the stiffnesses of the frames at this storey and its force.
void export_storey_data(const Building& b, float storey, const StoreyLoad& load);
// results.storeys[] and the rows of piani.csv and telai.csv: every figure of the
// storey that was worked out (all of them, unless the run stopped on this storey).
void export_storey_results(const Settings& settings, const StoreyResults& r);

telai::Json storey_results_json(const StoreyResults& r);

}  // namespace quarne
