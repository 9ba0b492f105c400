// Step 1: ZENTO on each storey's plan.
#pragma once
#include <vector>

#include "model.h"
#include "workspace.h"

namespace catena {

// The ZENTO data file of one outline.
std::string zento_data(const std::vector<Point>& outline);

// Area, centroid and radius of gyration of every storey's plan, ground up, and
// the extent of the outline as ZENTO read it.
std::vector<PlanResult> plan_geometry(Workspace& work, const BuildingInput& building);

}  // namespace catena
