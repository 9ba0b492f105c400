/*
 * Turns each storey's outline into a ZENTO data file, runs ZENTO on it and keeps the figures the
 * later steps need. plan_geometry goes up the storeys one run at a time, with zento_data writing
 * the input and read_plan picking the result out of the JSON document that comes back, so entry j
 * of the returned list belongs to storey j + 1.
 */
#include "plans.h"

#include <algorithm>

#include "data_text.h"

namespace catena {

std::string zento_data(const std::vector<Point>& outline) {
    DataText text;
    // The vertex count goes on a line of its own before the coordinates: a triangle gives four
    // lines, 3 and then three pairs.
    text.line({static_cast<float>(outline.size())});
    for (const Point& p : outline) text.line({p.x, p.y});
    return text.str();
}

namespace {

PlanResult read_plan(const telai::Json& doc) {
    const telai::Json& plan = doc.at("results").at("plans").at(0);
    PlanResult r;
    r.area = json_number(plan.at("area"));
    r.centroid = {json_number(plan.at("centroid").at("x")), json_number(plan.at("centroid").at("y"))};
    r.radius_of_gyration = json_number(plan.at("radius_of_gyration"));
    std::vector<float> xs, ys;
    // The extremes come from the vertices echoed in the document's input. At least one is needed,
    // since the results of minmax_element are dereferenced below.
    for (const telai::Json& v : doc.at("input").at("plans").at(0).at("vertices")) {
        xs.push_back(json_number(v.at(0)));
        ys.push_back(json_number(v.at(1)));
    }
    const auto [x_low, x_high] = std::minmax_element(xs.begin(), xs.end());
    const auto [y_low, y_high] = std::minmax_element(ys.begin(), ys.end());
    // Subtracting in long double leaves a single rounding, the one to float: from -2.5 to 10 the
    // extent is 12.5.
    r.extent_x = static_cast<float>(static_cast<long double>(*x_high) - *x_low);
    r.extent_y = static_cast<float>(static_cast<long double>(*y_high) - *y_low);
    return r;
}

}  // namespace

std::vector<PlanResult> plan_geometry(Workspace& work, const BuildingInput& building) {
    std::vector<PlanResult> plans;
    for (std::size_t j = 0; j < building.storeys.size(); ++j) {
        const StoreyInput& s = building.storeys[j];
        const std::string storey = std::to_string(j + 1);
        std::string title = "1. ZENTO, pianta del piano " + storey;
        if (!s.plan_source.empty())
            title += " (pianta " + std::to_string(s.plan_number) + " di " + s.plan_as_written + ")";
        // The storey number in the base name keeps the runs apart: 1_zento_piano_1,
        // 1_zento_piano_2 and so on.
        const StepRun step{.title = title, .program = "zento", .switches = {}, .base = "1_zento_piano_" + storey};
        const telai::Json doc = work.run(step, zento_data(s.plan));
        plans.push_back(read_document(step, [&] { return read_plan(doc); }));
    }
    return plans;
}

}  // namespace catena
