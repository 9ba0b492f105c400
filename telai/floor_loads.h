// The vertical loads a frame carries: its floor beams, each under the frame's
// width of influence times the area loads of its storey's floor.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// A beam of a frame that carries a floor: a MISTRO span (from 1, from the left)
// with a beam, or a KORVEL member (its number) whose two nodes stand at the same
// floor level within 1 cm; a brace is not one.
struct FloorBeam {
    long number = 0;
    float length = 0.0f;   // m
};

// A frame's floor beams, floor by floor from the ground up (floor j tops storey j).
std::vector<std::vector<FloorBeam>> floor_beams(const Frame& frame, const BuildingInput& building);

// The uniform load of each floor's beams, ground up, under one area load per
// storey (`area_load`, t/m2 or kN/m2): the frame's width of influence times it.
std::vector<float> beam_loads(const Frame& frame, const std::vector<float>& area_load);

// Storey by storey, whether the floor the frames carry is the plan's: the widths
// times the floor beams' lengths over all frames against the plan's area. A
// difference beyond 10 % is a line saying by how much (a floor loaded twice, or
// not at all); none: empty.
std::vector<std::string> floor_cover_warnings(const BuildingInput& building, const std::vector<Frame>& frames,
                                              const std::vector<PlanResult>& plans);

}  // namespace catena
