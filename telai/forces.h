// Step 2: the storey weights, then DURAZ: the seismic force of every storey.
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "workspace.h"

namespace catena {

// The weight of each storey, ground up: "peso" as given, or the plan's area
// (its size, whatever the outline's sense) times "carico".
std::vector<float> storey_weights(const BuildingInput& building, const std::vector<PlanResult>& plans);

// The DURAZ data file: storeys, the five factors, heights and weights ground up.
std::string duraz_data(const BuildingInput& building, const std::vector<float>& weights);

// Weight and force of every storey, ground up, as DURAZ gives them with the
// building's factors. `axis` "x" or "y" names a run for that direction alone
// ("2_duraz_x"), where the two directions' forces differ; "" the run for both.
std::vector<StoreyForce> storey_forces(Workspace& work, const BuildingInput& building,
                                       const std::vector<PlanResult>& plans, const std::string& axis = "");

}  // namespace catena
