// The JSON documents of the programs read back by the chain: the text parsed by
// simdjson into the same document nlohmann's parser makes of it (the same members
// in the same order, the same kinds of number, the same floats), in a fraction of
// nlohmann's time, since reading them was most of the chain's own work.
//
// It reads what nlohmann reads: RFC 8259 JSON with a UTF-8 byte-order mark allowed
// in front, strings of valid UTF-8, whole numbers as unsigned (no sign) or signed
// (a minus) 64-bit integers when they fit and as floats otherwise, reals rounded
// once from their digits to the nearest float; a key given twice keeps its first
// place and its last value. Containers nested deeper than `deepest_nesting` are
// refused, which a program's document never comes near.
#pragma once
#include <cstddef>
#include <string_view>

#include "export/results_json.h"

namespace catena {

inline constexpr std::size_t deepest_nesting = 512;

// The document held in `text`; std::runtime_error when it is not one.
telai::Json read_json_document(std::string_view text);

}  // namespace catena
