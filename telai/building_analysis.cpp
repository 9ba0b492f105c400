/*
 * Shares the storey forces of a building among its frames by running the program DULIK.
 * dulik_shares leads: it asks dulik_obstacle whether the building fits, then for each force point
 * has dulik_data write the input, runs the program and reads the storey shears back from its JSON
 * result. dulik_data relies on the obstacle test having passed, since it writes one modulus and
 * one list of storey heights for all frames. Input and result are tied together by the frame
 * order, x frames before y frames, and by the load case order, x before y.
 */
#include "building_analysis.h"

#include <algorithm>

#include "data_text.h"
#include "distribution.h"
#include "failures.h"
#include "frame_names.h"
#include "frame_shares.h"
#include "core/numeric.h"

namespace catena {

namespace {

// The frames in DULIK's order: those parallel to x, then those parallel to y.
std::vector<std::size_t> dulik_order(const std::vector<Frame>& frames) {
    // The result holds indices into `frames`. Labels, distances, spans and member types are all
    // written by walking it, so they stay aligned with one another.
    std::vector<std::size_t> order = frames_along(frames, Direction::x);
    for (std::size_t i : frames_along(frames, Direction::y)) order.push_back(i);
    return order;
}

// A section type number of the MISTRO data, as MISTRO takes it.
std::size_t type_index(float as_read) { return static_cast<std::size_t>(telai::to_index(as_read)); }

// The section types of all frames as one table: each pair B, H that a member of a
// frame uses, once, in the order the frames and their tables give them. `number`
// maps each frame's own type to its number in the table.
struct SectionTable {
    // A type's number is its position here plus one.
    std::vector<std::array<float, 2>> types;
    // Entry 0 and the entries of types that no member uses stay 0.
    std::vector<std::vector<long>> number;   // per frame (in `frames`' order), per own type from 1
};

// Each frame is passed over twice: first to mark the types its members use, then to number them.
// If the first frame uses its types 1 (0.30 x 0.50) and 3 (0.30 x 0.40), they become 1 and 2, and
// its unused type 2 stays 0. A later frame whose type 1 is 0.30 x 0.40 gets number 2 and adds
// nothing to the table.
SectionTable section_table(const std::vector<Frame>& frames) {
    SectionTable table;
    table.number.resize(frames.size());
    for (std::size_t i : dulik_order(frames)) {
        const MistroFrame& m = frames[i].mistro;
        std::vector<bool> used(m.section_types.size() + 1, false);
        for (const auto* rows : {&m.beam_sections, &m.column_sections})
            for (const auto& row : *rows)
                for (float t : row) {
                    const std::size_t k = type_index(t);
                    // Type numbers outside the frame's own list are passed over here, as they have
                    // no B, H pair to enter.
                    if (k >= 1 && k < used.size()) used[k] = true;
                }
        table.number[i].assign(m.section_types.size() + 1, 0);
        for (std::size_t k = 1; k < used.size(); ++k) {
            if (!used[k]) continue;
            const auto& type = m.section_types[k - 1];
            // The match is exact on both floats, so sections that differ in the last digit count
            // as two types.
            const auto found = std::find(table.types.begin(), table.types.end(), type);
            // The number is taken before the push: when nothing is found, `found` is the end,
            // which gives size + 1, the place the new type is about to take. The push may
            // invalidate the iterator.
            table.number[i][k] = static_cast<long>(found - table.types.begin()) + 1;
            if (found == table.types.end()) table.types.push_back(type);
        }
    }
    return table;
}

std::string metres(float v) { return number_text(v) + " m"; }

std::string limit_exceeded(const std::string& what, std::size_t count, long limit) {
    return "l'edificio ha " + std::to_string(count) + " " + what + ", DULIK ne accetta al pi\u00f9 " +
           std::to_string(limit);
}

}  // namespace

// Returns the first reason found, as Italian text, or an empty string when DULIK can be used. The
// program test comes first because all the later tests read the frames' MISTRO data.
std::string dulik_obstacle(const BuildingInput& building, const std::vector<Frame>& frames) {
    if (!building.building_analysis) return "\"dulik = false\" nel file dell'edificio";
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].input.program != FrameProgram::mistro)
            return frame_label(frames, i) + " \u00e8 un telaio di KORVEL: DULIK compone solo telai regolari di MISTRO";
    // The input has room for one modulus, written from the first frame, so all the others must
    // equal it exactly.
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].mistro.modulus != frames.front().mistro.modulus)
            return frame_label(frames, 0) + " e " + frame_label(frames, i) + " hanno moduli di elasticit\u00e0 diversi (" +
                   number_text(frames.front().mistro.modulus) + " e " + number_text(frames[i].mistro.modulus) + ")";
    const std::size_t storeys = building.storeys.size();
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (std::size_t k = 0; k < storeys; ++k) {
            // With three storeys, k = 0 is storey 3, compared with building.storeys[2].
            const std::size_t storey = storeys - k;           // the data give the storeys from the top
            const float height = frames[i].mistro.storey_heights[k];
            // Written as a negation so that NaN is caught along with zero and negative heights.
            if (!(height > 0.0f))
                return "il piano " + std::to_string(storey) + " di " + frame_label(frames, i) +
                       " ha pilastri di altezza diversa";
            // Only the building's heights reach the input, so a frame that differs from them would
            // be computed with the wrong ones.
            if (height != building.storeys[storey - 1].height)
                return "l'altezza del piano " + std::to_string(storey) + " di " + frame_label(frames, i) + " \u00e8 " +
                       metres(height) + ", non quella del file dell'edificio (" +
                       metres(building.storeys[storey - 1].height) + ")";
        }
    if (storeys > static_cast<std::size_t>(dulik_max_storeys))
        return limit_exceeded("piani", storeys, dulik_max_storeys);
    if (frames.size() > static_cast<std::size_t>(dulik_max_frames))
        return limit_exceeded("telai", frames.size(), dulik_max_frames);
    // Counted frame by frame: a label that appears in two frames counts twice.
    std::size_t columns = 0;
    for (const Frame& f : frames) columns += f.mistro.column_labels.size();
    if (columns > static_cast<std::size_t>(dulik_max_column_entries))
        return limit_exceeded("pilastri in tutti i telai", columns, dulik_max_column_entries);
    const std::size_t types = section_table(frames).types.size();
    if (types > static_cast<std::size_t>(dulik_max_section_types))
        return limit_exceeded("tipi di sezione diversi", types, dulik_max_section_types);
    return "";
}

// Both force lists and the points need an entry for every storey, from the ground up; the loops
// below turn them round, as the input starts at the top. The order of the lines is the input
// format, so none can be moved on its own.
std::string dulik_data(const BuildingInput& building, const std::vector<Frame>& frames,
                       const std::vector<StoreyForce>& forces_x, const std::vector<StoreyForce>& forces_y,
                       const ForcePoints& points) {
    const std::vector<std::size_t> order = dulik_order(frames);
    const SectionTable table = section_table(frames);
    const std::size_t storeys = building.storeys.size();
    DataText text;
    text.text(building.title).end_line();
    text.line({static_cast<float>(frames_along(frames, Direction::x).size()),
               static_cast<float>(frames_along(frames, Direction::y).size()), static_cast<float>(storeys),
               static_cast<float>(table.types.size())});
    for (std::size_t i : order) {
        std::vector<float> labels = frames[i].mistro.column_labels;
        // The zero goes on a copy, so the frame's own labels keep their count.
        labels.push_back(0.0f);
        text.line(labels);
    }
    std::vector<float> heights;
    // The test reads j before lowering it: three storeys give 2, 1, 0, and the unsigned index ends
    // without being used below zero.
    for (std::size_t j = storeys; j-- > 0;) heights.push_back(building.storeys[j].height);
    text.line(heights);
    std::vector<float> distances;
    for (std::size_t i : order) distances.push_back(frames[i].input.position);
    text.line(distances);
    for (std::size_t i : order) text.line(frames[i].mistro.span_lengths);
    text.line({frames.front().mistro.modulus});
    for (const auto& type : table.types) text.line({type[0], type[1]});

    // Member types floor by floor (storey by storey) from the top, frame by frame.
    auto member_types = [&](const std::vector<std::vector<float>> MistroFrame::*rows) {
        for (std::size_t k = 0; k < storeys; ++k) {
            std::vector<float> line;
            for (std::size_t i : order)
                for (float t : (frames[i].mistro.*rows)[k])
                    line.push_back(static_cast<float>(table.number[i].at(type_index(t))));
            text.line(line);
        }
    };
    member_types(&MistroFrame::beam_sections);
    member_types(&MistroFrame::column_sections);

    // Floor forces only: point, Fx, Fy, M of each floor from the top.
    for (const bool along_x : {true, false}) {
        text.line({0.0f, 0.0f, 1.0f});
        for (std::size_t j = storeys; j-- > 0;) {
            const float f = (along_x ? forces_x : forces_y)[j].force;
            // The moment is always 0, so any eccentricity enters only through the coordinates of
            // the point.
            text.line({points.points[j].x, points.points[j].y, along_x ? f : 0.0f, along_x ? 0.0f : f, 0.0f});
        }
    }
    return text.str();
}

namespace {

// Each frame's storey shears: case 1 (along x) for the frames parallel to x,
// case 2 (along y) for the others.
std::vector<std::vector<float>> read_dulik_shares(const telai::Json& doc, const std::vector<Frame>& frames,
                                                  std::size_t storeys, const StepRun& step) {
    // Starts at zero, so a storey that the result does not list keeps a shear of 0.
    std::vector<std::vector<float>> shares(frames.size(), std::vector<float>(storeys, 0.0f));
    const std::vector<std::size_t> along_x = frames_along(frames, Direction::x);
    const std::vector<std::size_t> along_y = frames_along(frames, Direction::y);
    for (const telai::Json& lc : doc.at("results").at("load_cases")) {
        const long load_case = lc.at("case").get<long>();
        const char* own = load_case == 1 ? "x" : "y";
        const std::vector<std::size_t>& set = load_case == 1 ? along_x : along_y;
        for (const telai::Json& f : lc.at("frames")) {
            // Shears that a case gives to frames across its own direction are dropped.
            if (f.at("direction").get<std::string>() != own) continue;
            // Frame numbers restart at 1 in each direction: if the y frames are at indices 1 and 3
            // of `frames`, frame 2 of case 2 is index 3. A number outside the set throws.
            const std::size_t i = set.at(static_cast<std::size_t>(f.at("frame").get<long>() - 1));
            for (const telai::Json& s : f.at("storeys")) {
                // A null shear stops the whole step, since a share left at zero would look like a
                // real result.
                if (s.at("shear").is_null())
                    throw StepStopped(step.title + ": il taglio di " + frame_label(frames, i) +
                                          " supera il campo dei numeri",
                                      {}, {json_name(step)}, 2);
                shares[i].at(static_cast<std::size_t>(s.at("storey").get<long>() - 1)) = json_number(s.at("shear"));
            }
        }
    }
    return shares;
}

}  // namespace

// When DULIK cannot be used, returns nothing and leaves the reason in `skipped`. Otherwise
// `skipped` is empty and one run per point is appended to `full_runs`, which is not cleared first.
std::optional<std::vector<std::vector<float>>> dulik_shares(Workspace& work, const BuildingInput& building,
                                                            const std::vector<Frame>& frames,
                                                            const std::vector<StoreyForce>& forces_x,
                                                            const std::vector<StoreyForce>& forces_y,
                                                            const std::vector<ForcePoints>& points,
                                                            std::string& skipped,
                                                            std::vector<ShareRun>& full_runs) {
    skipped = dulik_obstacle(building, frames);
    if (!skipped.empty()) return std::nullopt;
    std::vector<std::vector<std::vector<float>>> runs;
    for (const ForcePoints& p : points) {
        // The base name carries the name of the point, so several points need different names to
        // keep their runs apart.
        StepRun step{.title = "5. DULIK, " + p.description,
                     .program = "dulik",
                     .switches = {},
                     .base = p.name.empty() ? "5_dulik" : "5_dulik_" + p.name};
        if (building.si_units) step.switches.push_back("/I");
        const telai::Json doc = work.run(step, dulik_data(building, frames, forces_x, forces_y, p));
        // The number of x forces serves as the storey count. The same document is read twice, for
        // the shears compared below and for the full run.
        runs.push_back(read_document(step, [&] { return read_dulik_shares(doc, frames, forces_x.size(), step); }));
        full_runs.push_back(read_document(step, [&] { return dulik_run(doc, frames, forces_x.size(), step); }));
    }
    return largest_shares(runs);
}

}  // namespace catena
