// Indices are the positions the messages use (column and span from the left,
// storey and floor from the bottom, from 1); every list runs as the report prints
// its table (members from the left, storeys from the top). Every real is the stored
// float: as read for the data, as the report prints it (same unit) for the results.
#include "json_records.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "combinations/combinations_json.h"
#include "combine.h"
#include "report/console.h"
#include "export/record_text.h"

namespace mistro {

using telai::Json;
using telai::RecordText;

namespace {

// Pairs each column's position with the label typed for it. The position is what the other lists
// use to refer to a column; the label stays a float and is never 0, since a 0 ends the list in
// read_column_labels.
Json column_labels(const FrameData& frame) {
    Json columns = Json::array();
    for (long i = 1; i <= frame.column_count; ++i)
        columns.push_back(telai::json_object({{"column", telai::json_whole(i)}, {"label", frame.column_label(i)}}));
    return columns;
}

// "height" is the storey value as read, "column_heights" the heights in force. With three columns,
// a storey read as 3 gives [3, 3, 3], because read_heights copies it to each column; a storey read
// as 0 keeps "height" 0 and lists the three heights read one by one.
Json storey_heights(const FrameData& frame) {
    Json storeys = Json::array();
    for (long j = frame.storey_count; j >= 1; --j) {
        Json heights = Json::array();
        for (long i = 1; i <= frame.column_count; ++i) heights.push_back(frame.column_height(i, j));
        storeys.push_back(
            telai::json_object({{"storey", telai::json_whole(j)}, {"height", frame.storey_height(j)}, {"column_heights", heights}}));
    }
    return storeys;
}

Json span_lengths(const FrameData& frame) {
    Json spans = Json::array();
    for (long i = 1; i <= frame.span_count(); ++i)
        spans.push_back(telai::json_object({{"span", telai::json_whole(i)}, {"length", frame.span_length(i)}}));
    return spans;
}

// The second moment is the stored H^3 B / 12, not recomputed here: B 0.3 and H 0.6 give 0.0054. A
// type with a zero B or H is listed too, with second moment 0, so the type numbers stay aligned
// with those the members refer to.
Json section_types(const FrameData& frame) {
    Json types = Json::array();
    for (long k = 1; k <= frame.section_type_count; ++k)
        types.push_back(telai::json_object({{"type", telai::json_whole(k)},
                                {"b", frame.section_width(k)},
                                {"h", frame.section_depth(k)},
                                {"second_moment", frame.section_inertia(k)}}));
    return types;
}

// The section type of every member as read.
Json member_sections(const FrameData& frame, const Table2<float>& section, long members, const char* member,
                     const char* level) {
    // The member is the outer loop and the storey the inner one, the reverse of the order in which
    // read_member_sections reads them. Two members on two storeys come out as (1,2), (1,1), (2,2),
    // (2,1). The caller supplies the key names, so beams and columns share this code.
    Json list = Json::array();
    for (long i = 1; i <= members; ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            list.push_back(telai::json_object({{member, telai::json_whole(i)}, {level, telai::json_whole(j)}, {"section_type", section(i, j)}}));
    return list;
}

// One value per member and floor, as a load group of a load case is read.
Json member_loads(const FrameData& frame, const Table2<float>& values, long members, const char* member,
                  const char* value) {
    // Zero values are listed as well, so a group that was read has an entry for each member on
    // each floor.
    Json list = Json::array();
    for (long i = 1; i <= members; ++i)
        for (long j = frame.storey_count; j >= 1; --j)
            list.push_back(telai::json_object({{member, telai::json_whole(i)}, {"floor", telai::json_whole(j)}, {value, values(i, j)}}));
    return list;
}

Json floor_forces(const FrameData& frame, const LoadCase& load) {
    Json list = Json::array();
    for (long j = frame.storey_count; j >= 1; --j)
        list.push_back(telai::json_object({{"floor", telai::json_whole(j)}, {"force", load.floor_force(j)}}));
    return list;
}

// Writes a key and its list into the object the caller has already opened, as do the other
// functions here that take a RecordText; the caller closes that object. The rows keep the order
// they have in results.
void floor_displacements(RecordText& t, const LoadCaseResults& results) {
    t.key("floors").open_list();
    for (const FloorDisplacement& floor : results.floor_displacements) {
        t.open_object().key("floor").whole(floor.floor);
        t.key("displacement").number(floor.displacement).close_object();
    }
    t.close_list();
}

void beam_actions(RecordText& t, const FrameData& frame, const MemberActions& a) {
    t.key("beams").open_list();
    for (long i = 1; i <= frame.span_count(); ++i) {
        for (long j = frame.storey_count; j >= 1; --j) {
            t.open_object().key("span").whole(i).key("floor").whole(j);
            t.key("labels").open_list();
            // Span i lies between columns i and i + 1, so span_count() must stay below
            // column_count for the second label to exist.
            t.number(frame.column_label(i)).number(frame.column_label(i + 1)).close_list();
            t.key("moment_left").number(a.beam_moment_left(i, j));
            t.key("moment_right").number(a.beam_moment_right(i, j));
            t.key("shear_left").number(a.beam_shear_left(i, j));
            t.key("shear_right").number(a.beam_shear_right(i, j)).close_object();
        }
    }
    t.close_list();
}

void column_actions(RecordText& t, const FrameData& frame, const MemberActions& a) {
    t.key("columns").open_list();
    for (long i = 1; i <= frame.column_count; ++i) {
        for (long j = frame.storey_count; j >= 1; --j) {
            t.open_object().key("column").whole(i).key("storey").whole(j);
            t.key("label").number(frame.column_label(i));
            t.key("moment_top").number(a.column_moment_top(i, j));
            t.key("moment_bottom").number(a.column_moment_bottom(i, j));
            t.key("shear").number(a.column_shear(i, j));
            t.key("axial_force").number(a.column_axial_force(i, j)).close_object();
        }
    }
    t.close_list();
}

// The caller decides whether this key appears; an empty storey_stiffness would still write an
// empty list.
void storey_stiffness(RecordText& t, const LoadCaseResults& results) {
    t.key("storey_stiffness").open_list();
    for (const FrameStoreyStiffness& row : results.storey_stiffness) {
        t.open_object().key("frame").whole(row.frame).key("storey").whole(row.storey);
        t.key("shear").number(row.shear).key("drift").number(row.drift);
        t.key("stiffness").number(row.stiffness).close_object();
    }
    t.close_list();
}

}  // namespace

// The order is fixed by the tests below, not by the order in which the switches were given.
std::vector<std::string> switches_in_force(const Settings& settings) {
    std::vector<std::string> switches;
    if (settings.echo_data) switches.push_back("/C");
    if (settings.storey_stiffness) switches.push_back("/R");
    if (settings.si_units) switches.push_back("/SI");
    return switches;
}

Json units_json(const Settings& settings) {
    const UnitLabels& u = settings.units;
    Json units = {{"length", "m"},       {"second_moment", "m4"},      {"force", u.force},
                  {"moment", u.moment},  {"distributed_load", u.load}, {"modulus", u.modulus},
                  {"displacement", "mm"}};
    // These two units appear under the same setting that adds the storey stiffness rows to a load
    // case's record. Drift, like displacement, is in mm whichever unit labels are in force.
    if (settings.storey_stiffness) {
        units["drift"] = "mm";
        units["stiffness"] = u.stiffness;
    }
    return units;
}

Json frame_json(const FrameData& frame) {
    Json data = Json::object();
    // read_frame moves read_through on only after a group is complete, so a reading that stops
    // halfway through the heights still yields the counts and the columns but no "storeys". The >=
    // needs the values of FrameGroup to be declared in reading order, and a new group needs its
    // place in both sequences.
    const auto read = [&frame](FrameGroup group) { return frame.read_through >= group; };
    if (!read(FrameGroup::counts)) return data;
    // The title is converted from code page 437 because JSON text is UTF-8.
    data["title"] = telai::cp437_to_utf8(frame.title);
    data["storey_count"] = telai::json_whole(frame.storey_count);
    data["section_type_count"] = telai::json_whole(frame.section_type_count);
    if (!read(FrameGroup::column_labels)) return data;
    data["column_count"] = telai::json_whole(frame.column_count);
    data["columns"] = column_labels(frame);
    if (!read(FrameGroup::heights)) return data;
    data["storeys"] = storey_heights(frame);
    if (!read(FrameGroup::spans_and_modulus)) return data;
    data["spans"] = span_lengths(frame);
    // This is the modulus before modulus_factor is applied; elastic_modulus holds the converted
    // value used in the calculation.
    data["elastic_modulus"] = frame.modulus_as_read;
    if (!read(FrameGroup::section_types)) return data;
    data["section_types"] = section_types(frame);
    if (!read(FrameGroup::member_sections)) return data;
    data["beam_sections"] = member_sections(frame, frame.beam_section, frame.span_count(), "span", "floor");
    data["column_sections"] = member_sections(frame, frame.column_section, frame.column_count, "column", "storey");
    return data;
}

// A group whose flag was zero becomes null. read_load_case fills its table with zeros all the
// same, so listing it would make it look like a group read with zero loads.
Json load_case_data_json(const FrameData& frame, const LoadCase& load) {
    return {{"case", telai::json_whole(load.number)},
            {"beam_loads", load.has_beam_loads
                               ? member_loads(frame, load.beam_load, frame.span_count(), "span", "load")
                               : Json(nullptr)},
            {"node_moments", load.has_node_moments
                                 ? member_loads(frame, load.node_moment, frame.column_count, "column", "moment")
                                 : Json(nullptr)},
            {"floor_forces", load.has_floor_forces ? floor_forces(frame, load) : Json(nullptr)}};
}

std::string load_case_results_text(const FrameData& frame, const Settings& settings,
                                   const LoadCaseResults& results) {
    // About 200 characters for each beam and column of each storey.
    const long members = std::max(0L, frame.column_count) * std::max(0L, frame.storey_count);
    // Counts below 0 are raised to 0 first, because a negative product cast to an unsigned type
    // would become an enormous size. Four columns and five storeys give 200 * 20 + 1000 = 5000.
    RecordText t(200 * static_cast<std::size_t>(members) + 1000);
    t.open_object().key("case").whole(results.load_case);
    floor_displacements(t, results);
    beam_actions(t, frame, results.actions);
    column_actions(t, frame, results.actions);
    if (settings.storey_stiffness) storey_stiffness(t, results);
    return t.close_object().take();
}

// Uses the same writers as load_case_results_text, so a change to the floor, beam or column keys
// reaches both records. The storey stiffness is left out even under "/R".
std::string combination_results_text(const FrameData& frame, const telai::Combination& combination,
                                     const LoadCaseResults& results) {
    const long members = std::max(0L, frame.column_count) * std::max(0L, frame.storey_count);
    RecordText t(200 * static_cast<std::size_t>(members) + 1000);
    t.open_object();
    // Adds its keys to the object opened just above, ahead of the results.
    telai::combination_keys_text(t, combination);
    floor_displacements(t, results);
    beam_actions(t, frame, results.actions);
    column_actions(t, frame, results.actions);
    return t.close_object().take();
}

namespace {

// The extremes of the four end actions of member (i, j) under their names, from
// `first` in end_actions.
void member_extremes(RecordText& t, const ActionEnvelope& envelope, const telai::LoadCombinations& combinations,
                     std::size_t first, const char* const (&keys)[4], long i, long j) {
    // Each entry of end_actions holds a pointer to a member of ActionEnvelope, which picks the
    // table to read at (i, j). keys[k] names entry first + k, so with first = 4 the key "shear" at
    // k = 2 goes with entry 6.
    for (std::size_t k = 0; k < 4; ++k) {
        t.key(keys[k]);
        telai::extremes_text(t, (envelope.*end_actions[first + k].envelope)(i, j), combinations);
    }
}

}  // namespace

std::string envelope_json_text(const FrameData& frame, const telai::LoadCombinations& combinations,
                               const ActionEnvelope& envelope) {
    const long members = std::max(0L, frame.column_count) * std::max(0L, frame.storey_count);
    RecordText t(1000 * static_cast<std::size_t>(members) + 100);
    // The order must match entries 0 to 3 of end_actions for the beams and 4 to 7 for the columns.
    // Reordering either side alone still compiles but puts values under the wrong names.
    static const char* const beam_keys[4] = {"moment_left", "moment_right", "shear_left", "shear_right"};
    static const char* const column_keys[4] = {"moment_top", "moment_bottom", "shear", "axial_force"};
    t.open_object().key("beams").open_list();
    for (long i = 1; i <= frame.span_count(); ++i) {
        for (long j = frame.storey_count; j >= 1; --j) {
            t.open_object().key("span").whole(i).key("floor").whole(j);
            t.key("labels").open_list();
            t.number(frame.column_label(i)).number(frame.column_label(i + 1)).close_list();
            member_extremes(t, envelope, combinations, 0, beam_keys, i, j);
            t.close_object();
        }
    }
    // The beam list must be closed before the next key, so that "columns" becomes its sibling in
    // the same object.
    t.close_list().key("columns").open_list();
    for (long i = 1; i <= frame.column_count; ++i) {
        for (long j = frame.storey_count; j >= 1; --j) {
            t.open_object().key("column").whole(i).key("storey").whole(j);
            t.key("label").number(frame.column_label(i));
            member_extremes(t, envelope, combinations, 4, column_keys, i, j);
            t.close_object();
        }
    }
    return t.close_list().close_object().take();
}

}  // namespace mistro
