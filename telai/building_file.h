// Reading the building file (TOML, Italian keys): the title, the units, the
// seismic factors, the storeys from the ground up, the frames.
#pragma once
#include <string>

#include "model.h"

namespace catena {

// The building of `path`. A file that does not parse, a key missing, of the wrong
// type or unknown, a value out of its range: BadInput naming the file, the line
// and the key. File names in the file are taken from the file's own folder.
BuildingInput read_building_file(const std::string& path);

}  // namespace catena
