/*
 * Turns a run's data and results into JSON by two routes. Units, frame, equation counts and loads
 * are built as Json values: nested lists are filled first, then moved into their parent, so keys
 * come out in the order they are added. Condition, combination and envelope records are written
 * straight into a RecordText and returned as strings; conditions and combinations share one writer
 * for their tables. The frame and load tables are read from index 1, and nothing is kept between
 * calls.
 */
#include "json_records.h"

#include <initializer_list>
#include <utility>

#include "combinations/combinations_json.h"
#include "report/console.h"
#include "export/record_text.h"

namespace korvel {

using telai::Json;

namespace {

// One more key, its value moved in (a nested object or list).
void add(Json& object, const char* key, Json value) {
    // Appends straight to the object's underlying container without looking for an existing key,
    // so a caller must give each key once per object. get_ref throws if the value is not an
    // object.
    object.get_ref<Json::object_t&>().emplace_back(key, std::move(value));
}
// The array type is set explicitly because a default Json is null: a list that gets no entries
// must still come out as [].
Json list(std::size_t size) {
    Json j(Json::value_t::array);
    j.get_ref<Json::array_t&>().reserve(size);
    return j;
}
void append(Json& list, Json value) { list.get_ref<Json::array_t&>().push_back(std::move(value)); }

// A negative n cast to size_t would be a huge number and make reserve throw. It gives 0 instead,
// in step with the loops from 1 to n, which then run no time.
std::size_t count(long n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// A spring constant, or null where the report shows a dash.
Json spring(float k) { return k != 0.0f ? Json(k) : Json(nullptr); }

Json node_json(const Frame& frame, long i) {
    Json node = telai::json_object({{"node", telai::json_whole(i)},
                        {"x", frame.node_x(i)},
                        {"y", frame.node_y(i)},
                        {"constraint", telai::cp437_to_utf8(frame.code(i))}});
    // Always three entries, so the place in the list tells the direction: a single spring of 500
    // in direction 2 gives [null, 500, null].
    Json springs = list(3);
    for (int j = 1; j <= 3; ++j) append(springs, spring(frame.spring(i, j)));
    add(node, "springs", std::move(springs));
    return node;
}

// The node lists of the beams, each closed by 0 in the frame table.
Json beams_json(const Frame& frame) {
    Json beams = list(count(frame.beam_count));
    // One index runs through the lists of all beams and is not reset per beam. The pre-increment
    // also steps over each closing 0, so the table 2, 3, 0, 5, 6, 0 gives [2, 3] and [5, 6]. Each
    // beam must have its closing 0, or the inner loop would run into the next list.
    long entry = 0;
    for (long t = 1; t <= frame.beam_count; ++t) {
        Json nodes = list(0);
        while (frame.beam_list(++entry) != 0) append(nodes, telai::json_whole(frame.beam_list(entry)));
        Json beam = telai::json_object({{"beam", telai::json_whole(t)}});
        add(beam, "nodes", std::move(nodes));
        append(beams, std::move(beam));
    }
    return beams;
}

Json node_forces(long node, float fx, float fy, float m) {
    return telai::json_object({{"node", telai::json_whole(node)}, {"Fx", fx}, {"Fy", fy}, {"M", m}});
}

}  // namespace

// The modulus unit is that of E as read, the value frame_json exports, not of frame.e, which
// read_materials has already converted.
Json units_json(const Settings& settings) {
    const bool si = settings.si_units;
    return telai::json_object({{"length", "m"},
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

// Members carry the whole-number indexes kept in the frame tables, not the reals as read, so
// start, end and section can be matched directly with the node and section numbers written here.
Json frame_json(const Frame& frame, const Settings& settings) {
    Json nodes = list(count(frame.node_count));
    for (long i = 1; i <= frame.node_count; ++i) append(nodes, node_json(frame, i));
    Json sections = list(count(frame.section_count));
    for (long s = 1; s <= frame.section_count; ++s)
        append(sections, telai::json_object({{"section", telai::json_whole(s)}, {"b", frame.width(s)}, {"h", frame.depth(s)},
                                 {"area", frame.sec_area(s)}, {"inertia", frame.sec_inertia(s)}}));
    Json members = list(count(frame.member_count));
    for (long m = 1; m <= frame.member_count; ++m)
        append(members, telai::json_object({{"member", telai::json_whole(m)}, {"start", telai::json_whole(frame.start(m))},
                                {"end", telai::json_whole(frame.end(m))}, {"section", telai::json_whole(frame.section(m))}}));
    // The shear modulus is printed, and used, only with shear deformation.
    const Json g = settings.shear_deformation ? Json(frame.g_read) : Json(nullptr);
    Json input = telai::json_object({{"title", telai::cp437_to_utf8(frame.title)}});
    add(input, "nodes", std::move(nodes));
    add(input, "beams", beams_json(frame));
    add(input, "elastic_modulus", frame.e_read);
    add(input, "shear_modulus", g);
    add(input, "sections", std::move(sections));
    add(input, "members", std::move(members));
    return input;
}

Json equations_json(const Equations& eqs) {
    return telai::json_object({{"unknowns", telai::json_whole(eqs.ni)}, {"beam_unknowns", telai::json_whole(eqs.nb)},
                   {"semiband", telai::json_whole(eqs.sb)}, {"band", telai::json_whole(eqs.bw)}});
}

// Rows follow the node and member tables, not the order of the data file. An unloaded condition
// still has both lists, empty.
Json loads_json(const Frame& frame, long condition, const Loads& loads) {
    Json nodal = list(0);
    for (long i = 1; i <= frame.node_count; ++i) {
        const float fx = loads.nodal(i, 1), fy = loads.nodal(i, 2), mz = loads.nodal(i, 3);
        // Left out only when all three components are 0: the load 0, -2.5, 0 is kept, with its
        // zeros written.
        if (fx == 0.0f && fy == 0.0f && mz == 0.0f) continue;
        append(nodal, node_forces(i, fx, fy, mz));
    }
    Json member = list(0);
    for (long m = 1; m <= frame.member_count; ++m) {
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        if (px == 0.0f && py == 0.0f) continue;
        append(member, telai::json_object({{"member", telai::json_whole(m)}, {"px", px}, {"py", py}}));
    }
    Json record = telai::json_object({{"condition", telai::json_whole(condition)}});
    add(record, "nodal_loads", std::move(nodal));
    add(record, "member_loads", std::move(member));
    return record;
}

namespace {

// The key must be written before open_object, so that the object becomes its value.
void end_text(telai::RecordText& t, const char* which, const EndActions& a) {
    t.key(which).open_object();
    t.key("N").number(a.axial).key("V").number(a.shear).key("M").number(a.moment);
    t.close_object();
}

// Same keys in the same order as node_forces, so that support actions and nodal loads have one
// shape in the document.
void node_forces_text(telai::RecordText& t, long node, float fx, float fy, float m) {
    t.open_object();
    t.key("node").whole(node).key("Fx").number(fx).key("Fy").number(fy).key("M").number(m);
    t.close_object();
}

// The three tables of a condition or a combination; a movement that stopped the
// run leaves the tables after it unprinted, and out.
void tables_text(telai::RecordText& t, const ConditionResults& results) {
    t.key("nodes").open_list();
    for (const NodeMovement& n : results.nodes) {
        t.open_object();
        t.key("node").whole(n.node).key("dx").number(n.dx).key("dy").number(n.dy);
        t.key("rotation").number(n.rotation);
        t.close_object();
    }
    t.close_list();
    // Returns with the list closed but the caller's object still open: the caller closes it in
    // both cases. The keys "members" and "supports" are then absent, not empty lists.
    if (!results.nodes_complete()) return;

    t.key("members").open_list();
    for (const MemberResult& m : results.members) {
        t.open_object().key("member").whole(m.member);
        end_text(t, "start", m.start);
        end_text(t, "end", m.end);
        t.close_object();
    }
    t.close_list();
    t.key("supports").open_list();
    for (const SupportAction& s : results.supports) node_forces_text(t, s.node, s.fx, s.fy, s.moment);
    t.close_list();
}

// A size estimate for the text: 64 for each node and support row, 128 for a member with its two
// ends, 64 for the rest. With 10 nodes, 12 members and 3 supports it is 64 * (10 + 24 + 3) + 64 =
// 2432.
std::size_t record_size(const ConditionResults& results) {
    return 64 * (results.nodes.size() + 2 * results.members.size() + results.supports.size()) + 64;
}

void end_envelope_text(telai::RecordText& t, const char* which, const EndEnvelope& e,
                       const telai::LoadCombinations& combinations) {
    t.key(which).open_object();
    // Each key is left without a value for extremes_text to supply, so the two calls must stay
    // paired.
    t.key("N");
    telai::extremes_text(t, e.axial, combinations);
    t.key("V");
    telai::extremes_text(t, e.shear, combinations);
    t.key("M");
    telai::extremes_text(t, e.moment, combinations);
    t.close_object();
}

}  // namespace

// Written as text directly: at the table limits the records of 100 load conditions
// hold some 200,000 objects, and building them as Json values first costs more
// than the whole analysis.
std::string condition_json_text(const Settings& settings, const ConditionResults& results) {
    telai::RecordText t(record_size(results));
    t.open_object().key("condition").whole(results.condition);
    tables_text(t, results);
    // Tests again what tables_text tested, since that returns nothing: the record then ends after
    // the node rows, without storey rows even when they are asked for, and is still a complete
    // object.
    if (!results.nodes_complete()) return t.close_object().take();
    // Without the setting the key is missing; with it and no storeys the list is empty.
    if (settings.storey_stiffness) {
        t.key("storey_stiffness").open_list();
        for (const StoreyResult& s : results.storeys) {
            t.open_object();
            t.key("storey").whole(s.storey).key("shear").number(s.shear).key("drift").number(s.drift);
            t.key("stiffness").number(s.stiffness);
            t.close_object();
        }
        t.close_list();
    }
    return t.close_object().take();
}

std::string combination_json_text(const telai::Combination& combination, const ConditionResults& results) {
    telai::RecordText t(record_size(results) + 64 * combination.terms.size());
    t.open_object();
    // Writes its keys into the object opened just above, so it must come after open_object and
    // before the tables.
    telai::combination_keys_text(t, combination);
    tables_text(t, results);
    return t.close_object().take();
}

std::string envelope_json_text(const telai::LoadCombinations& combinations,
                               const std::vector<MemberEnvelope>& envelope) {
    // The reservation grows with the member count, as each row holds six sets of extremes: N, V
    // and M at both ends. An empty envelope gives an object with an empty "members" list.
    telai::RecordText t(600 * envelope.size() + 64);
    t.open_object().key("members").open_list();
    for (const MemberEnvelope& m : envelope) {
        t.open_object().key("member").whole(m.member);
        end_envelope_text(t, "start", m.start, combinations);
        end_envelope_text(t, "end", m.end, combinations);
        t.close_object();
    }
    return t.close_list().close_object().take();
}

}  // namespace korvel
