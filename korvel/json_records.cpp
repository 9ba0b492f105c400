#include "json_records.h"

#include <charconv>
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

namespace {

// The JSON text of a condition's record is written directly: at the table limits
// the records of 100 load conditions hold some 200,000 objects, and building them
// as Json values first costs more than the whole analysis. Numbers are the
// shortest text that reads back to the same float.
class RecordText {
public:
    explicit RecordText(std::size_t reserve) { text_.reserve(reserve); }
    RecordText& raw(const char* s) { text_ += s; return *this; }
    RecordText& number(float v) {
        char digits[32];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
        text_.append(digits, end);
        return *this;
    }
    RecordText& whole(long n) {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        text_.append(digits, end);
        return *this;
    }
    // "key": v, with the comma before every key but the first of its object.
    RecordText& key(const char* name) {
        if (need_comma_) text_ += ',';
        text_ += '"';
        text_ += name;
        text_ += "\":";
        need_comma_ = false;
        return *this;
    }
    RecordText& open(char bracket) { text_ += bracket; need_comma_ = false; return *this; }
    RecordText& close(char bracket) { text_ += bracket; need_comma_ = true; return *this; }
    RecordText& next() { need_comma_ = true; return *this; }
    // An element of a list: a comma before every element but the first.
    RecordText& element() {
        if (need_comma_) text_ += ',';
        need_comma_ = false;
        return *this;
    }
    std::string take() { return std::move(text_); }
private:
    std::string text_;
    bool need_comma_ = false;
};

void end_text(RecordText& t, const char* which, const EndActions& a) {
    t.key(which).open('{');
    t.key("N").number(a.axial).next();
    t.key("V").number(a.shear).next();
    t.key("M").number(a.moment).close('}');
}

}  // namespace

std::string condition_json_text(const Settings& settings, const ConditionResults& results) {
    RecordText t(64 * (results.nodes.size() + 2 * results.members.size() + results.supports.size()) + 64);
    t.open('{').key("condition").whole(results.condition).next();
    t.key("nodes").open('[');
    for (const NodeMovement& n : results.nodes) {
        t.element().open('{');
        t.key("node").whole(n.node).next();
        t.key("dx").number(n.dx).next();
        t.key("dy").number(n.dy).next();
        t.key("rotation").number(n.rotation).close('}');
    }
    t.close(']');
    // A movement that stopped the run leaves the tables after it unprinted, and out.
    if (results.stop.table == ResultsStop::Table::nodes) return t.close('}').take();

    t.key("members").open('[');
    for (const MemberResult& m : results.members) {
        t.element().open('{');
        t.key("member").whole(m.member).next();
        end_text(t, "start", m.start);
        end_text(t, "end", m.end);
        t.close('}');
    }
    t.close(']');
    t.key("supports").open('[');
    for (const SupportAction& s : results.supports) {
        t.element().open('{');
        t.key("node").whole(s.node).next();
        t.key("Fx").number(s.fx).next();
        t.key("Fy").number(s.fy).next();
        t.key("M").number(s.moment).close('}');
    }
    t.close(']');
    if (settings.storey_stiffness) {
        t.key("storey_stiffness").open('[');
        for (const StoreyResult& s : results.storeys) {
            t.element().open('{');
            t.key("storey").whole(s.storey).next();
            t.key("shear").number(s.shear).next();
            t.key("drift").number(s.drift).next();
            t.key("stiffness").number(s.stiffness).close('}');
        }
        t.close(']');
    }
    return t.close('}').take();
}

}  // namespace korvel
