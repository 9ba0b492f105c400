// The document type of the results export: an object whose keys keep the order
// they were written in, whose reals are single-precision floats (the stored
// quantities of the reports, written as the shortest decimal that reads back to
// the same float) and whose whole numbers (node, member, storey, case numbers)
// are 64-bit integers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace telai {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace telai
