// The document type of the results export: an object whose keys keep the order
// they were written in, whose reals are single-precision floats (the stored
// quantities of the reports, written as the shortest decimal that reads back to
// the same float) and whose whole numbers (node, member, storey, case numbers)
// are 64-bit integers.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace telai {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// An object whose keys are `fields`, in their order, filled member by member:
// nlohmann's nested initializer lists copy every value and test each list for
// being an object, which at the table limits is most of the export's time.
using JsonField = std::pair<const char*, Json>;
inline Json json_object(std::initializer_list<JsonField> fields) {
    Json j(Json::value_t::object);
    auto& members = j.get_ref<Json::object_t&>();
    members.reserve(fields.size());
    for (const JsonField& f : fields) members.emplace_back(f.first, f.second);
    return j;
}

// A whole number of a report (node, member, storey, case): an integer, not a real.
inline Json json_whole(long n) { return Json(static_cast<std::int64_t>(n)); }

}  // namespace telai
