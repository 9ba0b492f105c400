#include "json_records.h"

#include "console.h"

namespace korvel {

using telai::Json;

namespace {

// A whole number of the report (node, member, section, storey, condition).
Json whole(long n) { return Json(static_cast<std::int64_t>(n)); }

// A spring constant, or null where the report shows a dash.
Json spring(float k) { return k != 0.0f ? Json(k) : Json(nullptr); }

Json node_json(const Frame& frame, long i) {
    return {{"node", whole(i)},
            {"x", frame.node_x(i)},
            {"y", frame.node_y(i)},
            {"constraint", telai::cp437_to_utf8(frame.code(i))},
            {"springs", Json::array({spring(frame.spring(i, 1)), spring(frame.spring(i, 2)),
                                     spring(frame.spring(i, 3))})}};
}

// The node lists of the beams, each closed by 0 in the frame table.
Json beams_json(const Frame& frame) {
    Json beams = Json::array();
    long entry = 0;
    for (long t = 1; t <= frame.nt; ++t) {
        Json nodes = Json::array();
        while (frame.beam_list(++entry) != 0) nodes.push_back(whole(frame.beam_list(entry)));
        beams.push_back({{"beam", whole(t)}, {"nodes", std::move(nodes)}});
    }
    return beams;
}

Json end_json(const EndActions& a) { return {{"N", a.axial}, {"V", a.shear}, {"M", a.moment}}; }

}  // namespace

Json units_json(const Settings& settings) {
    const bool si = settings.si_units;
    return {{"length", "m"},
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
            {"stiffness", si ? "kN/mm" : "t/mm"}};
}

Json frame_json(const Frame& frame, const Settings& settings) {
    Json nodes = Json::array();
    for (long i = 1; i <= frame.nn; ++i) nodes.push_back(node_json(frame, i));
    Json sections = Json::array();
    for (long s = 1; s <= frame.ns; ++s)
        sections.push_back({{"section", whole(s)}, {"b", frame.width(s)}, {"h", frame.depth(s)},
                            {"area", frame.sec_area(s)}, {"inertia", frame.sec_inertia(s)}});
    Json members = Json::array();
    for (long m = 1; m <= frame.na; ++m)
        members.push_back({{"member", whole(m)}, {"start", whole(frame.start(m))}, {"end", whole(frame.end(m))},
                           {"section", whole(frame.section(m))}});
    // The shear modulus is printed, and used, only with shear deformation.
    const Json g = settings.shear_deformation ? Json(telai::store(0.45f * telai::x(frame.e_read))) : Json(nullptr);
    return {{"title", telai::cp437_to_utf8(frame.title)},
            {"nodes", std::move(nodes)},
            {"beams", beams_json(frame)},
            {"elastic_modulus", frame.e_read},
            {"shear_modulus", g},
            {"sections", std::move(sections)},
            {"members", std::move(members)}};
}

Json equations_json(const Equations& eqs) {
    return {{"unknowns", whole(eqs.ni)}, {"beam_unknowns", whole(eqs.nb)},
            {"semiband", whole(eqs.sb)}, {"band", whole(eqs.bw)}};
}

Json loads_json(long condition, const Frame& frame, const Loads& loads) {
    Json nodal = Json::array();
    for (long i = 1; i <= frame.nn; ++i) {
        const float fx = loads.nodal(i, 1), fy = loads.nodal(i, 2), mz = loads.nodal(i, 3);
        if (fx == 0.0f && fy == 0.0f && mz == 0.0f) continue;
        nodal.push_back({{"node", whole(i)}, {"Fx", fx}, {"Fy", fy}, {"M", mz}});
    }
    Json member = Json::array();
    for (long m = 1; m <= frame.na; ++m) {
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        if (px == 0.0f && py == 0.0f) continue;
        member.push_back({{"member", whole(m)}, {"px", px}, {"py", py}});
    }
    return {{"condition", whole(condition)}, {"nodal_loads", std::move(nodal)}, {"member_loads", std::move(member)}};
}

Json condition_json(const Settings& settings, const ConditionResults& results) {
    Json nodes = Json::array();
    for (const NodeMovement& n : results.nodes)
        nodes.push_back({{"node", whole(n.node)}, {"dx", n.dx}, {"dy", n.dy}, {"rotation", n.rotation}});
    Json record = {{"condition", whole(results.condition)}, {"nodes", std::move(nodes)}};
    // A movement that stopped the run leaves the tables after it unprinted, and out.
    if (results.stop.table == ResultsStop::Table::nodes) return record;

    Json members = Json::array();
    for (const MemberResult& m : results.members)
        members.push_back({{"member", whole(m.member)}, {"start", end_json(m.start)}, {"end", end_json(m.end)}});
    record["members"] = std::move(members);
    Json supports = Json::array();
    for (const SupportAction& s : results.supports)
        supports.push_back({{"node", whole(s.node)}, {"Fx", s.fx}, {"Fy", s.fy}, {"M", s.moment}});
    record["supports"] = std::move(supports);
    if (settings.storey_stiffness) {
        Json storeys = Json::array();
        for (const StoreyResult& s : results.storeys)
            storeys.push_back({{"storey", whole(s.storey)}, {"shear", s.shear}, {"drift", s.drift},
                               {"stiffness", s.stiffness}});
        record["storey_stiffness"] = std::move(storeys);
    }
    return record;
}

}  // namespace korvel
