/*
 * Hands each plan to the shared results export, its vertices under the input and its results as a
 * JSON record and a CSV row, and does nothing when no export is wanted. start_plan_export runs
 * before the first plan, so a run without plans still has an empty input list. The plan number
 * ties the two halves together.
 */
#include "export.h"

#include "export/results_export.h"

namespace zento {

using telai::Json;

namespace {

const std::vector<telai::CsvColumn>& plan_columns() {
    // The order must match the values export_plan_results gives to add_row.
    static const std::vector<telai::CsvColumn> columns = {
        {"pianta", ""}, {"area", "m2"}, {"x baricentro", "m"}, {"y baricentro", "m"}, {"raggio d'inerzia", "m"}};
    return columns;
}

}  // namespace

// ZENTO has no switches and works in metres whatever the system of the forces.
void start_plan_export() {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.set_switches({});
    ex.set_units("technical", {{"length", "m"}, {"area", "m2"}});
    ex.input()["plans"] = Json::array();
    ex.start_list("plans");
}

Json plan_data_json(int plan_number, const Plan& p) {
    Json vertices = Json::array();
    // Stops at n because the tables may still hold vertices of an earlier, larger plan beyond it.
    for (long i = 1; i <= p.n; ++i) vertices.push_back(Json::array({p.vertex_x(i), p.vertex_y(i)}));
    return {{"plan", std::int64_t{plan_number}}, {"vertex_count", std::int64_t{p.n}}, {"vertices", vertices}};
}

Json plan_results_json(int plan_number, const PlanResults& r) {
    // The area keeps its sign: a plan numbered clockwise is exported with a negative one.
    return {{"plan", std::int64_t{plan_number}},
            {"area", r.area},
            {"centroid", {{"x", r.centroid_x}, {"y", r.centroid_y}}},
            {"radius_of_gyration", r.gyration_radius}};
}

void export_plan_data(int plan_number, const Plan& p) {
    telai::ResultsExport& ex = telai::results_export();
    if (ex.wanted()) ex.input()["plans"].push_back(plan_data_json(plan_number, p));
}

void export_plan_results(int plan_number, const PlanResults& r) {
    telai::ResultsExport& ex = telai::results_export();
    if (!ex.wanted()) return;
    ex.append_record("plans", plan_results_json(plan_number, r));
    ex.csv("piante.csv", plan_columns())
        .add_row({std::int64_t{plan_number}, r.area, r.centroid_x, r.centroid_y, r.gyration_radius});
}

}  // namespace zento
