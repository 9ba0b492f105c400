// DURAZ: horizontal seismic force of each storey from the storey weights and
// heights, proportional to weight and height above the base, scaled by the
// product of five factors.
#pragma once
#include "run.h"
#include "numeric.h"

namespace duraz {

struct StoreyData {
    long storey_count = 0;                 // n, floor 1 the lowest
    float force_factors[5] = {0, 0, 0, 0, 0};   // c1..c5: only their product is used
    telai::Table<float> storey_height;     // m, from the floor below to this floor
    telai::Table<float> storey_weight;     // t or kN
    telai::Table<float> floor_level;       // m above the base
    telai::Table<float> gamma;             // distribution factor
    telai::Table<float> storey_force;      // in the unit of the weights
    float weight_sum = 0, weight_level_sum = 0;
};

extern const telai::ProgramDescriptor descriptor;

// 4. Read the data set: n, the five factors, n heights, n weights.
void read_storey_data(StoreyData& d);
// 5. Floor levels, the two sums, gamma and the force of each floor.
void compute_storey_forces(StoreyData& d);
// 7. One line per floor, from the top floor down, then two empty lines.
void print_storey_forces(telai::PrintTarget& out, const StoreyData& d, bool si_units);

void run();

}  // namespace duraz
