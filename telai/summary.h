// What the chain leaves beside the programs' files: the Italian summary
// riepilogo.txt (edificio.json: building_document.h).
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// riepilogo.txt (UTF-8): per storey the area, centroid, weight and force; per
// frame, named with its number in QUARNE and DULIK beside its name, its storey
// stiffness and its storey shear by QUARNE and by DULIK side by side, storeys
// from the ground up.
std::string summary_text(const BuildingInput& building, const std::vector<Frame>& frames, const ChainResults& r);

}  // namespace catena
