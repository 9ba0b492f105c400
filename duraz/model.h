// DURAZ: horizontal seismic force of each storey from the storey weights and
// heights, proportional to weight and height above the base, scaled by the
// product of five factors.
#pragma once
#include <string>

#include "core/numeric.h"

namespace duraz {

// The report templates that carry the unit of the weights and forces: tonnes with
// two decimals, or kN with one decimal and one more integer digit.
struct UnitLabels {
    std::string weight_template;   // "piano ##    W =####.## t"
    std::string force_template;    // "    F =###.## t"
};

// The labels of the technical system (t, m) or, with "/SI", of the international
// system (kN, m).
inline UnitLabels unit_labels(bool si_units) {
    if (si_units) return {.weight_template = "piano ##    W =#####.# kN", .force_template = "    F =####.# kN"};
    return {.weight_template = "piano ##    W =####.## t", .force_template = "    F =###.## t"};
}

struct Settings {
    bool si_units = false;   // "/SI": data and results in kN and m
    UnitLabels units;
};

// The data set as read, floor 1 the lowest.
struct StoreyData {
    long storey_count = 0;                      // n
    float force_factors[5] = {0, 0, 0, 0, 0};   // c1..c5: only their product is used
    telai::Table<float> storey_height;          // m, from the floor below to this floor
    telai::Table<float> storey_weight;          // t or kN
};

// The results of one floor: what its report line prints and the export writes,
// and the storey shear that its drawing sheet shows.
struct StoreyForce {
    float level = 0;   // m above the base
    float gamma = 0;   // distribution factor
    float force = 0;   // in the unit of the weights
    float shear = 0;   // this floor's force and those above it
};

// The results, one record per floor, floor 1 the lowest.
struct StoreyForces {
    telai::Table<StoreyForce> storeys;
    float weight_sum = 0, weight_level_sum = 0;
};

}  // namespace duraz
