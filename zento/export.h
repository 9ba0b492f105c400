// The plans as data, for --json and --csv: each plan's vertices as read and its
// results, added as soon as they are known so that a stop keeps every plan
// before it.
#pragma once
#include "model.h"
#include "export/results_json.h"

namespace zento {

// The units and the lists of the document, before the first plan.
void start_plan_export();
// The plan as read: input.plans[] {plan, vertex_count, vertices [[x, y], ...]}.
void export_plan_data(int plan_number, const Plan& p);
// Its results: results.plans[] and a row of piante.csv.
void export_plan_results(int plan_number, const PlanResults& r);

telai::Json plan_data_json(int plan_number, const Plan& p);
telai::Json plan_results_json(int plan_number, const PlanResults& r);

}  // namespace zento
