// The [progetto] table of the building file: the work, the client, the designer,
// the place, the date and notes for the title page of the building's report.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "model.h"

namespace catena {

// Its keys, for the check of unknown keys.
extern const std::vector<std::string_view> project_keys;

// The table as written: each key a text on one line (the date also a TOML date).
// A key of another kind, or a [progetto] that is no table: BadInput with the line.
ProjectData read_project(const toml::table& root, const std::string& file);

}  // namespace catena
