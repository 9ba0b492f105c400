#include "json_records.h"

#include <initializer_list>
#include <utility>

#include "console.h"

namespace korvel {

using telai::Json;

namespace {

// An object whose keys are `fields`, in their order. Filled member by member
// rather than from nlohmann's nested initializer lists, which copy every value
// and test each list for being an object: at the limits of the tables the records
// of 100 load conditions hold some 200,000 objects.
using Field = std::pair<const char*, Json>;
Json object(std::initializer_list<Field> fields) {
    Json j(Json::value_t::object);
    auto& members = j.get_ref<Json::object_t&>();
    members.reserve(fields.size());
    for (const Field& f : fields) members.emplace_back(f.first, f.second);
    return j;
}
// One more key, its value moved in (a nested object or list).
void add(Json& object, const char* key, Json value) {
    object.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
}
Json list(std::size_t size) {
    Json j(Json::value_t::array);
    j.get_ref<Json::array_t&>().reserve(size);
    return j;
}
void append(Json& list, Json value) { list.get_ref<Json::array_t&>().push_back(std::move(value)); }

// A whole number of the report (node, member, section, storey, condition).
Json whole(long n) { return Json(static_cast<std::int64_t>(n)); }
std::size_t count(long n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// A spring constant, or null where the report shows a dash.
Json spring(float k) { return k != 0.0f ? Json(k) : Json(nullptr); }

Json node_json(const Frame& frame, long i) {
    Json node = object({{"node", whole(i)},
                        {"x", frame.node_x(i)},
                        {"y", frame.node_y(i)},
                        {"constraint", telai::cp437_to_utf8(frame.code(i))}});
    Json springs = list(3);
    for (int j = 1; j <= 3; ++j) append(springs, spring(frame.spring(i, j)));
    add(node, "springs", std::move(springs));
    return node;
}

// The node lists of the beams, each closed by 0 in the frame table.
Json beams_json(const Frame& frame) {
    Json beams = list(count(frame.nt));
    long entry = 0;
    for (long t = 1; t <= frame.nt; ++t) {
        Json nodes = list(0);
        while (frame.beam_list(++entry) != 0) append(nodes, whole(frame.beam_list(entry)));
        Json beam = object({{"beam", whole(t)}});
        add(beam, "nodes", std::move(nodes));
        append(beams, std::move(beam));
    }
    return beams;
}

Json end_json(const EndActions& a) { return object({{"N", a.axial}, {"V", a.shear}, {"M", a.moment}}); }

Json node_forces(long node, float fx, float fy, float m) {
    return object({{"node", whole(node)}, {"Fx", fx}, {"Fy", fy}, {"M", m}});
}

}  // namespace

Json units_json(const Settings& settings) {
    const bool si = settings.si_units;
    return object({{"length", "m"},
                   {"area", "m2"},
                   {"second_moment", "m4"},
                   {"modulus", si ? "N/mm2" : "kg/cm2"},
                   {"spring_constant", si ? "kN/m" : "t/m"},
                   {"rotational_spring_constant", si ? "kNm/rad" : "tm/rad"},
                   {"force", si ? "kN" : "t"},
                   {"moment", si ? "kNm" : "tm"},
                   {"distributed_load", si ? "kN/m" : "t/m"},
                   {"displacement", "cm"},
                   {"rotation", "rad/100"},
                   {"drift", "cm"},
                   {"stiffness", si ? "kN/mm" : "t/mm"}});
}

Json frame_json(const Frame& frame, const Settings& settings) {
    Json nodes = list(count(frame.nn));
    for (long i = 1; i <= frame.nn; ++i) append(nodes, node_json(frame, i));
    Json sections = list(count(frame.ns));
    for (long s = 1; s <= frame.ns; ++s)
        append(sections, object({{"section", whole(s)}, {"b", frame.width(s)}, {"h", frame.depth(s)},
                                 {"area", frame.sec_area(s)}, {"inertia", frame.sec_inertia(s)}}));
    Json members = list(count(frame.na));
    for (long m = 1; m <= frame.na; ++m)
        append(members, object({{"member", whole(m)}, {"start", whole(frame.start(m))},
                                {"end", whole(frame.end(m))}, {"section", whole(frame.section(m))}}));
    // The shear modulus is printed, and used, only with shear deformation.
    const Json g = settings.shear_deformation ? Json(telai::store(0.45f * telai::x(frame.e_read))) : Json(nullptr);
    Json input = object({{"title", telai::cp437_to_utf8(frame.title)}});
    add(input, "nodes", std::move(nodes));
    add(input, "beams", beams_json(frame));
    add(input, "elastic_modulus", frame.e_read);
    add(input, "shear_modulus", g);
    add(input, "sections", std::move(sections));
    add(input, "members", std::move(members));
    return input;
}

Json equations_json(const Equations& eqs) {
    return object({{"unknowns", whole(eqs.ni)}, {"beam_unknowns", whole(eqs.nb)},
                   {"semiband", whole(eqs.sb)}, {"band", whole(eqs.bw)}});
}

Json loads_json(long condition, const Frame& frame, const Loads& loads) {
    Json nodal = list(0);
    for (long i = 1; i <= frame.nn; ++i) {
        const float fx = loads.nodal(i, 1), fy = loads.nodal(i, 2), mz = loads.nodal(i, 3);
        if (fx == 0.0f && fy == 0.0f && mz == 0.0f) continue;
        append(nodal, node_forces(i, fx, fy, mz));
    }
    Json member = list(0);
    for (long m = 1; m <= frame.na; ++m) {
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        if (px == 0.0f && py == 0.0f) continue;
        append(member, object({{"member", whole(m)}, {"px", px}, {"py", py}}));
    }
    Json record = object({{"condition", whole(condition)}});
    add(record, "nodal_loads", std::move(nodal));
    add(record, "member_loads", std::move(member));
    return record;
}

Json condition_json(const Settings& settings, const ConditionResults& results) {
    Json nodes = list(results.nodes.size());
    for (const NodeMovement& n : results.nodes)
        append(nodes, object({{"node", whole(n.node)}, {"dx", n.dx}, {"dy", n.dy}, {"rotation", n.rotation}}));
    Json record = object({{"condition", whole(results.condition)}});
    add(record, "nodes", std::move(nodes));
    // A movement that stopped the run leaves the tables after it unprinted, and out.
    if (results.stop.table == ResultsStop::Table::nodes) return record;

    Json members = list(results.members.size());
    for (const MemberResult& m : results.members) {
        Json member = object({{"member", whole(m.member)}});
        add(member, "start", end_json(m.start));
        add(member, "end", end_json(m.end));
        append(members, std::move(member));
    }
    add(record, "members", std::move(members));
    Json supports = list(results.supports.size());
    for (const SupportAction& s : results.supports) append(supports, node_forces(s.node, s.fx, s.fy, s.moment));
    add(record, "supports", std::move(supports));
    if (settings.storey_stiffness) {
        Json storeys = list(results.storeys.size());
        for (const StoreyResult& s : results.storeys)
            append(storeys, object({{"storey", whole(s.storey)}, {"shear", s.shear}, {"drift", s.drift},
                                    {"stiffness", s.stiffness}}));
        add(record, "storey_stiffness", std::move(storeys));
    }
    return record;
}

}  // namespace korvel
