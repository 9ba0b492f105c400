// Reading the data file: the building section once, then one load case at a time,
// each value echoed on the output unit under "/C".
#pragma once
#include "model.h"

namespace dulik {

// Reads the title, counts, column lists, heights, distances, spans, modulus, section
// types and the section type of every member. Excessive counts stop the run at once;
// unacceptable section types are all reported and stop the run after the last one
// is read.
void read_building_data(const Settings& settings, Building& b);

// Reads the three flags of a load case and the groups they announce; absent groups
// are zero.
void read_load_case(const Building& b, const Settings& settings, LoadCase& lc);

}  // namespace dulik
