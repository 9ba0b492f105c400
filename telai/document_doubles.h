// The keys of edificio.json that hold the chain's doubles (seismic_action, modal).
// The rest of the document holds the floats the steps handed on; these keys are
// written with each double as the shortest decimal that reads back to the same
// double, in the layout nlohmann gives the rest (two blanks a level, one value a
// line).
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace catena {

using Doubles = nlohmann::ordered_json;

// `document` (its text as dumped, ending with the closing brace) with `key` added
// as its last key.
std::string with_key(const std::string& document, const std::string& key, const Doubles& value);

}  // namespace catena
