// edificio.json: the building's results as a document a script reads, with the
// top level of the suite's documents ("schema", "program", "version", "units",
// "status") and the building's figures: its storeys and its frames, each frame
// with its shares by every distribution that ran, under the forces along x and
// along y. Described by schema/telai.json and, in Italian, by docs/json.md.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// The whole document, lists per storey from the ground up; the numbers the floats
// the steps handed on, those of "seismic_action" the chain's doubles.
std::string building_document(const BuildingInput& building, const std::vector<Frame>& frames,
                              const ChainResults& r);

}  // namespace catena
