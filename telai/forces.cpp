/*
 * Works out what each storey weighs in an earthquake, writes the weights with the heights and
 * factors as DURAZ's data, runs it and reads back the storey forces. The lists run from the ground
 * up, and storey j of the building must match plan j, because the weight may come from the plan's
 * area.
 */
#include "forces.h"

#include <cmath>

#include "data_text.h"
#include "failures.h"

namespace catena {

long double seismic_load(const BuildingInput& building, std::size_t j) {
    // The storey must have vertical loads; the caller tests for them first.
    const VerticalLoads& v = *building.storeys[j].vertical;
    long double psi = v.psi2;
    if (building.seismic && building.seismic->site.code == sisma::Code::ec8) {
        const bool top = j + 1 == building.storeys.size();
        // With G1 = 3, G2 = 1, Q = 2 and psi2 = 0.3, the default gives 4 + 0.15 · 2 = 4.3 on a
        // lower storey and 4 + 0.3 · 2 = 4.6 on the top one. A given phi replaces either default.
        psi *= v.phi ? static_cast<long double>(*v.phi) : top ? 1.0L : 0.5L;
    }
    return static_cast<long double>(v.G1) + v.G2 + psi * v.Q;
}

std::vector<float> storey_weights(const BuildingInput& building, const std::vector<PlanResult>& plans) {
    std::vector<float> weights;
    for (std::size_t j = 0; j < building.storeys.size(); ++j) {
        const StoreyInput& s = building.storeys[j];
        if (s.weight) {
            weights.push_back(*s.weight);
            continue;
        }
        // Vertical loads take precedence over the load per area, which must be present when they
        // are absent.
        const long double load = s.vertical ? seismic_load(building, j) : static_cast<long double>(*s.load_per_area);
        const float w = static_cast<float>(std::fabs(static_cast<long double>(plans[j].area)) * load);
        // A product beyond the range of float stops the chain before DURAZ runs, with the storey's
        // line in the building file.
        if (!std::isfinite(w)) bad_input(building.file, s.line, "il peso del piano " + std::to_string(j + 1) +
                                                                    (s.vertical ? " (area per G1 + G2 + \u03c82\u00b7Q)" : " (area per \"carico\")") +
                                                                    " \u00e8 troppo grande");
        weights.push_back(w);
    }
    return weights;
}

std::string duraz_data(const BuildingInput& building, const std::vector<float>& weights) {
    std::vector<float> heights;
    for (const StoreyInput& s : building.storeys) heights.push_back(s.height);
    DataText text;
    text.line({static_cast<float>(building.storeys.size())});
    text.line(std::vector<float>(building.force_factors.begin(), building.force_factors.end()));
    text.line(heights);
    text.line(weights);
    return text.str();
}

std::vector<StoreyForce> storey_forces(Workspace& work, const BuildingInput& building,
                                       const std::vector<PlanResult>& plans, const std::string& axis) {
    const StepRun step{.title = "2. DURAZ, forze sismiche di piano" + (axis.empty() ? "" : " in direzione " + axis),
                       .program = "duraz",
                       .switches = building.si_units ? std::vector<std::string>{"/SI"} : std::vector<std::string>{},
                       .base = axis.empty() ? "2_duraz" : "2_duraz_" + axis};
    const telai::Json doc = work.run(step, duraz_data(building, storey_weights(building, plans)));
    return read_document(step, [&] {
        std::vector<StoreyForce> forces(building.storeys.size());
        for (const telai::Json& s : doc.at("results").at("storeys")) {
            // Storeys are placed by their number, not by their order in the document; at() throws
            // for a number outside the building, and 0 wraps to a huge index.
            StoreyForce& f = forces.at(static_cast<std::size_t>(s.at("storey").get<long>() - 1));
            f.weight = json_number(s.at("weight"));
            f.force = json_number(s.at("force"));
            f.level = json_number(s.at("level"));
        }
        return forces;
    });
}

}  // namespace catena
