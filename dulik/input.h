// Reading and checking the building section of the data file.
#pragma once
#include "building.h"

namespace dulik {

// Reads the title, counts, column lists, heights, distances, spans, modulus, section
// types and the section type of every member, echoing them under "/C". Excessive
// counts stop the run at once; unacceptable section types are all reported and
// stop the run after the last one is read.
void read_building_data(Building& b);

// A zero storey height or span length would divide the stiffness terms by zero:
// every one is reported on the console and the run stops.
void check_member_lengths(const Building& b);

}  // namespace dulik
