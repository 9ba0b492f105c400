// Step 2: the storey weights, then DURAZ: the seismic force of every storey.
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "workspace.h"

namespace catena {

// The seismic weight per m2 of storey j's floor (from 0, ground up) from its
// vertical loads: G1 + G2 + ψ2·Q (NTC 2018, and the coefficients without a code),
// G1 + G2 + φ·ψ2·Q (Eurocode 8, φ 1 for the top storey and 0.5 below by default).
long double seismic_load(const BuildingInput& building, std::size_t j);

// The weight of each storey, ground up: "peso" as given, or the plan's area
// (its size, whatever the outline's sense) times "carico", or times the seismic
// load of its vertical loads.
std::vector<float> storey_weights(const BuildingInput& building, const std::vector<PlanResult>& plans);

// The DURAZ data file: storeys, the five factors, heights and weights ground up.
std::string duraz_data(const BuildingInput& building, const std::vector<float>& weights);

// Weight and force of every storey, ground up, as DURAZ gives them with the
// building's factors. `axis` "x" or "y" names a run for that direction alone
// ("2_duraz_x"), where the two directions' forces differ; "" the run for both.
std::vector<StoreyForce> storey_forces(Workspace& work, const BuildingInput& building,
                                       const std::vector<PlanResult>& plans, const std::string& axis = "");

}  // namespace catena
