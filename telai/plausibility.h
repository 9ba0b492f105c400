// What the user gives that cannot be the building the file describes, checked
// before anything runs (a building-file error), and what only looks unlikely (a
// warning on the console and in the summary, never a stop).
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// Every frame's storeys are the building's within 1 cm: a uniform storey height
// of a MISTRO frame, or with per-column heights each column's top at its floor's
// level (the base may step); a KORVEL frame's floor nodes, where the file lists
// them, at the floor levels above its lowest node. BadInput naming the frame,
// the storey and both heights.
void check_storey_heights(const BuildingInput& building, const std::vector<Frame>& frames);

// Every frame stands within the plans' extent across its direction (1 cm
// either side): BadInput naming it.
void check_frames_in_plan(const BuildingInput& building);

// A modulus of elasticity outside the range of concrete (150 000 to 450 000
// kg/cm2, 15 000 to 45 000 N/mm2): a line per frame, another material may be meant.
std::vector<std::string> modulus_warnings(const BuildingInput& building, const std::vector<Frame>& frames);

}  // namespace catena
