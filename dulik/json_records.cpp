// A frame is named by its position in its own direction and the direction ("frame":
// 3, "direction": "x" for "3 x"); spans and column entries by the numbering of the
// whole building that the messages use; storeys and floors from the bottom. Every
// list runs as the report prints its table (frames x before y, members in data
// order, storeys from the top). Every real is the stored float: as read for the
// data, as the report prints it (same unit) for the results.
#include "json_records.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "combinations/combinations_json.h"
#include "combine.h"
#include "report/console.h"
#include "export/record_text.h"
#include "member_actions.h"

namespace dulik {

using telai::Json;
using telai::RecordText;

namespace {

const char* direction(const Building& b, long t) { return b.is_x_frame(t) ? "x" : "y"; }

// The position counts within one direction, so it names a frame only together with the direction:
// "3 x" and "3 y" are different frames.
Json frame_name(const Building& b, long t) {
    return {{"frame", telai::json_whole(b.position(t))}, {"direction", direction(b, t)}};
}

// The labels are the column numbers typed in the data, unlike k, which counts entries through the
// whole building.
Json span_labels(const Building& b, long k) { return Json::array({b.column_number(k), b.column_number(k + 1)}); }

// Frame by frame: its columns and, once the geometry is read, its distance and spans.
Json frames(const Building& b) {
    Json list = Json::array();
    for (long t = 1; t <= b.frames; ++t) {
        Json frame = frame_name(b, t);
        Json columns = Json::array();
        // Entry numbers carry on from frame to frame: if the first frame has three columns, the
        // first column of the second is number 4, whatever its label.
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k)
            columns.push_back(telai::json_object({{"column", telai::json_whole(k)}, {"label", b.column_number(k)}}));
        frame["columns"] = columns;
        // Before the geometry is complete, distances and spans could be partly filled, so their
        // keys are left out altogether.
        if (b.read_through >= BuildingGroup::geometry) {
            frame["distance"] = b.frame_distance(t);
            Json spans = Json::array();
            // Span k joins entries k and k + 1, hence span numbers have gaps between frames: with
            // entries 1 to 3 in the first frame its spans are 1 and 2, and the next frame starts
            // at span 4.
            for (long k = b.first_entry(t); k < b.last_entry(t); ++k)
                spans.push_back(
                    telai::json_object({{"span", telai::json_whole(k)}, {"labels", span_labels(b, k)}, {"length", b.span_length(k)}}));
            frame["spans"] = spans;
        }
        list.push_back(frame);
    }
    return list;
}

Json storey_heights(const Building& b) {
    Json list = Json::array();
    for (long i = b.storeys; i >= 1; --i)
        list.push_back(telai::json_object({{"storey", telai::json_whole(i)}, {"height", b.storey_height(i)}}));
    return list;
}

Json section_types(const Building& b) {
    Json list = Json::array();
    // Types run upwards from 1, unlike the storeys; this number is what the section_type values of
    // beams and columns refer to.
    for (long s = 1; s <= b.section_types; ++s)
        list.push_back(telai::json_object({{"type", telai::json_whole(s)},
                               {"b", b.section_b(s)},
                               {"h", b.section_h(s)},
                               {"second_moment", b.section_inertia(s)}}));
    return list;
}

// One value per span or column entry and per storey, frame by frame: the section
// types of the members, the beam loads or the node moments of a load case.
Json per_member(const Building& b, MemberRows rows, const Table2<float>& values, const char* level,
                const char* value) {
    // `rows` settles both the name of the member's key and how far the loop over a frame goes, so
    // the two cannot disagree.
    const char* member = rows == MemberRows::spans ? "span" : "column";
    Json list = Json::array();
    // The list runs member by member, and within each from the top storey down, while the data
    // file runs floor by floor. Frames of 3 and 2 columns over 2 storeys give 10 records for
    // columns and 6 for spans.
    for (long t = 1; t <= b.frames; ++t)
        for (long k = b.first_entry(t); k <= b.last_row(t, rows); ++k)
            for (long i = b.storeys; i >= 1; --i)
                list.push_back(telai::json_object({{"frame", telai::json_whole(b.position(t))},
                                       {"direction", direction(b, t)},
                                       {member, telai::json_whole(k)},
                                       {level, telai::json_whole(i)},
                                       {value, values(k, i)}}));
    return list;
}

Json floor_forces(const Building& b, const LoadCase& lc) {
    Json list = Json::array();
    for (long i = b.storeys; i >= 1; --i)
        list.push_back(telai::json_object({{"floor", telai::json_whole(i)},
                               {"x", lc.floor_point_x(i)},
                               {"y", lc.floor_point_y(i)},
                               {"fx", lc.floor_fx(i)},
                               {"fy", lc.floor_fy(i)},
                               {"moment", lc.floor_moment(i)}}));
    return list;
}

// The writers below add to a record that the caller has already opened. Each leaves the text at
// the level where it found it, so every list and object opened here must also be closed here.
void storey_movements(RecordText& t, const Building& b, const Solution& s) {
    t.key("floors").open_list();
    for (long i = b.storeys; i >= 1; --i) {
        t.open_object().key("storey").whole(i);
        t.key("dx").number(s.storey_ux(i)).key("dy").number(s.storey_uy(i));
        t.key("rotation").number(s.storey_rotation(i)).close_object();
    }
    t.close_list();
}

// The floors of frame f whose displacement was worked out (all of them, unless a
// stop came first), with the frame's storey shear.
void frame_storeys(RecordText& t, const LoadCaseResults& results, long f) {
    t.key("storeys").open_list();
    // The displacements of all frames share one list, which is scanned once per frame; records
    // keep its order. A frame with nothing worked out gets an empty list, not a missing key.
    for (const FrameFloorDisplacement& floor : results.floor_displacements) {
        if (floor.frame != f) continue;
        t.open_object().key("storey").whole(floor.floor);
        t.key("displacement").number(floor.displacement);
        t.key("shear").number(floor.shear).close_object();
    }
    t.close_list();
}

void frame_beams(RecordText& t, const Building& b, const MemberActions& a, long f) {
    t.key("beams").open_list();
    for (long k = b.first_entry(f); k < b.last_entry(f); ++k) {
        for (long i = b.storeys; i >= 1; --i) {
            // The span number is the one used in the input data, so results can be matched with
            // the span lengths and beam loads there.
            t.open_object().key("span").whole(k).key("floor").whole(i);
            t.key("labels").open_list().number(b.column_number(k)).number(b.column_number(k + 1)).close_list();
            t.key("moment_left").number(a.beam_moment_left(k, i));
            t.key("moment_right").number(a.beam_moment_right(k, i));
            t.key("shear_left").number(a.beam_shear_left(k, i));
            t.key("shear_right").number(a.beam_shear_right(k, i)).close_object();
        }
    }
    t.close_list();
}

// Like frame_beams, but up to and including the last entry. A column has a moment at each end and
// a single shear and axial force for the storey.
void frame_columns(RecordText& t, const Building& b, const MemberActions& a, long f) {
    t.key("columns").open_list();
    for (long k = b.first_entry(f); k <= b.last_entry(f); ++k) {
        for (long i = b.storeys; i >= 1; --i) {
            t.open_object().key("column").whole(k).key("storey").whole(i);
            t.key("label").number(b.column_number(k));
            t.key("moment_top").number(a.column_moment_top(k, i));
            t.key("moment_bottom").number(a.column_moment_bottom(k, i));
            t.key("shear").number(a.column_shear(k, i));
            t.key("axial_force").number(a.column_axial(k, i)).close_object();
        }
    }
    t.close_list();
}

}  // namespace

std::vector<std::string> switches_in_force(const Settings& settings) {
    std::vector<std::string> switches;
    if (settings.echo_data) switches.push_back("/C");
    if (settings.si_units) switches.push_back("/I");
    return switches;
}

// Only the units of force, moment, distributed load and modulus follow the settings; the others
// are the same in both systems.
Json units_json(const Settings& settings) {
    const UnitLabels& u = settings.units;
    return {{"length", "m"},
            {"second_moment", "m4"},
            {"force", u.force},
            {"moment", u.moment},
            {"distributed_load", u.load},
            {"modulus", u.modulus_unit},
            {"displacement", "mm"},
            {"drift", "m"},
            {"rotation", "rad"}};
}

Json building_json(const Building& b) {
    Json data = Json::object();
    // The comparison relies on BuildingGroup listing the groups in the order in which they are
    // read; a new group has to be placed accordingly.
    const auto read = [&b](BuildingGroup group) { return b.read_through >= group; };
    // From here on each test returns what has been gathered so far, so keys of groups not read in
    // full are absent. A stop in the materials, for instance, still gives the title, counts,
    // frames with spans and storey heights, but no elastic_modulus.
    if (!read(BuildingGroup::counts)) return data;
    // The title is held in code page 437 while JSON text is UTF-8; without the conversion an
    // accented letter would make the output invalid.
    data["title"] = telai::cp437_to_utf8(b.title);
    data["x_frame_count"] = telai::json_whole(b.nx);
    data["y_frame_count"] = telai::json_whole(b.ny);
    data["storey_count"] = telai::json_whole(b.storeys);
    data["section_type_count"] = telai::json_whole(b.section_types);
    if (!read(BuildingGroup::column_lists)) return data;
    data["column_count"] = telai::json_whole(b.column_entries);
    data["frames"] = frames(b);
    if (!read(BuildingGroup::geometry)) return data;
    data["storeys"] = storey_heights(b);
    if (!read(BuildingGroup::materials)) return data;
    // This is the modulus as typed, in the unit given by units_json, not the converted e_modulus.
    data["elastic_modulus"] = b.modulus_read;
    data["section_types"] = section_types(b);
    if (!read(BuildingGroup::member_sections)) return data;
    data["beam_sections"] = per_member(b, MemberRows::spans, b.beam_section, "floor", "section_type");
    data["column_sections"] = per_member(b, MemberRows::columns, b.column_section, "storey", "section_type");
    return data;
}

// Reads the centres stored in the building, so they have to be computed before the call.
Json stiffness_centres_json(const Building& b) {
    Json list = Json::array();
    for (long i = b.storeys; i >= 1; --i)
        list.push_back(telai::json_object({{"storey", telai::json_whole(i)}, {"x", b.centre_x(i)}, {"y", b.centre_y(i)}}));
    return list;
}

Json load_case_data_json(const Building& b, const LoadCase& lc) {
    // A group that the case does not have is written as null. In the LoadCase its tables are
    // merely zero, so the flags are what tells an absent group from one given with zero values.
    return {{"case", telai::json_whole(lc.number)},
            {"beam_loads", lc.beam_loads_present ? per_member(b, MemberRows::spans, lc.beam_load, "floor", "load")
                                                 : Json(nullptr)},
            {"node_moments", lc.node_moments_present
                                 ? per_member(b, MemberRows::columns, lc.node_moment, "floor", "moment")
                                 : Json(nullptr)},
            {"floor_forces", lc.floor_forces_present ? floor_forces(b, lc) : Json(nullptr)}};
}

// The size handed to RecordText counts every column entry twice, once for its column and once for
// a beam; beams are fewer than entries, so the estimate leans high. With 20 entries and 5 storeys
// it is 200 x 200 + 1000 = 41000 characters.
std::string load_case_results_text(const Building& b, const Solution& s, const LoadCaseResults& results) {
    // About 200 characters for each beam and column of each storey.
    RecordText text(200 * static_cast<std::size_t>(2 * b.column_entries * b.storeys) + 1000);
    text.open_object().key("case").whole(results.load_case);
    storey_movements(text, b, s);
    text.key("frames").open_list();
    for (long f = 1; f <= b.frames; ++f) {
        text.open_object().key("frame").whole(b.position(f)).key("direction").name(direction(b, f));
        frame_storeys(text, results, f);
        frame_beams(text, b, results.actions, f);
        frame_columns(text, b, results.actions, f);
        text.close_object();
    }
    // Closes the list of frames and then the record, in the reverse order of opening, before the
    // text is taken out.
    return text.close_list().close_object().take();
}

// After the keys that name the combination, the record has the same layout as that of a load case,
// through the same writers. A change to one of them changes both kinds of record.
std::string combination_results_text(const Building& b, const telai::Combination& combination,
                                     const CaseResults& combined) {
    RecordText text(200 * static_cast<std::size_t>(2 * b.column_entries * b.storeys) + 1000);
    text.open_object();
    telai::combination_keys_text(text, combination);
    // The movements come from the combined solution, while the storeys and end actions of the
    // frames come from the combined results.
    storey_movements(text, b, combined.solution);
    text.key("frames").open_list();
    for (long f = 1; f <= b.frames; ++f) {
        text.open_object().key("frame").whole(b.position(f)).key("direction").name(direction(b, f));
        frame_storeys(text, combined.results, f);
        frame_beams(text, b, combined.results.actions, f);
        frame_columns(text, b, combined.results.actions, f);
        text.close_object();
    }
    return text.close_list().close_object().take();
}

namespace {

// The extremes of the four end actions of member (k, i) under their names, from
// `first` in end_actions.
void member_extremes(RecordText& t, const ActionEnvelope& envelope, const telai::LoadCombinations& combinations,
                     std::size_t first, const char* const (&keys)[4], long k, long i) {
    // Each entry of end_actions holds a pointer to the table of ActionEnvelope for one action, and
    // (k, i) picks the member in it. With first = 4 and n = 2 the entry is end_actions[6], written
    // under the third key, "shear".
    for (std::size_t n = 0; n < 4; ++n) {
        t.key(keys[n]);
        telai::extremes_text(t, (envelope.*end_actions[first + n].envelope)(k, i), combinations);
    }
}

}  // namespace

std::string envelope_json_text(const Building& b, const telai::LoadCombinations& combinations,
                               const ActionEnvelope& envelope) {
    // 1000 characters are reckoned per member instead of 200, because each of its four actions
    // carries its extremes and not a single number.
    RecordText t(1000 * static_cast<std::size_t>(2 * b.column_entries * b.storeys) + 1000);
    // The order of the names is tied to end_actions: the beam keys go with entries 0 to 3, the
    // column keys with 4 to 7. Reordering either side alone would put values under the wrong
    // names.
    static const char* const beam_keys[4] = {"moment_left", "moment_right", "shear_left", "shear_right"};
    static const char* const column_keys[4] = {"moment_top", "moment_bottom", "shear", "axial_force"};
    t.open_object().key("frames").open_list();
    for (long f = 1; f <= b.frames; ++f) {
        t.open_object().key("frame").whole(b.position(f)).key("direction").name(direction(b, f));
        t.key("beams").open_list();
        for (long k = b.first_entry(f); k < b.last_entry(f); ++k) {
            for (long i = b.storeys; i >= 1; --i) {
                t.open_object().key("span").whole(k).key("floor").whole(i);
                t.key("labels").open_list().number(b.column_number(k)).number(b.column_number(k + 1)).close_list();
                // The object is open already and stays open: member_extremes adds only its four
                // keys, and the caller closes it.
                member_extremes(t, envelope, combinations, 0, beam_keys, k, i);
                t.close_object();
            }
        }
        // The list of beams is closed before that of the columns starts, so both are keys of the
        // same frame.
        t.close_list().key("columns").open_list();
        // The last entry counts here too, as it has a column though no span begins there.
        for (long k = b.first_entry(f); k <= b.last_entry(f); ++k) {
            for (long i = b.storeys; i >= 1; --i) {
                t.open_object().key("column").whole(k).key("storey").whole(i);
                t.key("label").number(b.column_number(k));
                member_extremes(t, envelope, combinations, 4, column_keys, k, i);
                t.close_object();
            }
        }
        t.close_list().close_object();
    }
    return t.close_list().close_object().take();
}

}  // namespace dulik
