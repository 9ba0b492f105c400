/*
 * Gets the storey stiffness of each frame by running it alone under the storey forces of the whole
 * building. A frame is written as data for MISTRO or KORVEL, the program runs in the workspace,
 * and the stiffness is read from its document. The two writers of the frame proper stand apart
 * from the loads, which must follow it in the same text. The result is indexed by frame in the
 * order given, then by storey from the ground up.
 */
#include "frame_stiffness.h"

#include "data_text.h"
#include "failures.h"
#include "frame_names.h"

namespace catena {

// The values have no keys, so their meaning rests on the order of the lines: counts first, then
// geometry, modulus, section types and the sections of beams and columns.
void write_mistro_frame(DataText& text, const MistroFrame& m) {
    text.text(m.title).number(m.storey_count).number(m.section_type_count).end_line();
    std::vector<float> labels = m.column_labels;
    // A 0 closes the list of labels in the data; it is added to a copy, as the frame does not hold
    // it.
    labels.push_back(0.0f);
    text.line(labels);
    text.line(m.storey_heights);
    for (const auto& row : m.column_heights) text.line(row);
    text.line(m.span_lengths);
    text.line({m.modulus});
    for (const auto& type : m.section_types) text.line({type[0], type[1]});
    for (const auto& row : m.beam_sections) text.line(row);
    for (const auto& row : m.column_sections) text.line(row);
}

std::string mistro_data(const MistroFrame& frame, const std::vector<float>& forces) {
    DataText text;
    write_mistro_frame(text, frame);
    text.line({0.0f, 0.0f, 1.0f});     // floor forces only
    // MISTRO takes its floors from the top down while the forces run from the ground up: 10, 20,
    // 30 is written as 30, 20, 10.
    text.line(std::vector<float>(forces.rbegin(), forces.rend()));
    return text.str();
}

void write_korvel_frame(DataText& text, const KorvelFrame& k) {
    text.text(k.title).end_line();
    text.line(std::vector<float>(k.counts.begin(), k.counts.end()));
    for (const KorvelNode& n : k.nodes) {
        // The constraint goes out as text because its zeros count: as a number, "000" would shrink
        // to 0.
        text.number(n.x).number(n.y).text(n.constraint);
        for (float spring : n.springs) text.number(spring);
        text.end_line();
    }
    for (const auto& beam : k.beam_nodes) {
        std::vector<float> list = beam;
        // Each beam's node list may differ in length, so a closing 0 marks its end.
        list.push_back(0.0f);
        text.line(list);
    }
    text.line({k.modulus});
    for (const auto& type : k.section_types) text.line({type[0], type[1]});
    for (const auto& member : k.members) text.line({member[0], member[1], member[2]});
}

std::string korvel_data(const KorvelFrame& k, const std::vector<long>& floor_nodes, const std::vector<float>& forces) {
    DataText text;
    write_korvel_frame(text, k);
    // One nodal load per floor, from the first up, and no member loads.
    text.line({static_cast<float>(forces.size()), 0.0f});
    // Floor j's force goes on the node floor_nodes[j], so there must be a node for each force.
    for (std::size_t j = 0; j < forces.size(); ++j)
        text.line({static_cast<float>(floor_nodes[j]), forces[j], 0.0f, 0.0f});
    return text.str();
}

namespace {

// MISTRO lists a stiffness for each separate frame of the data (spans without
// beams divide them); sharing the storey drift, they add up to the stiffness of
// the whole plane frame.
std::vector<float> mistro_stiffness(const telai::Json& doc, std::size_t storeys, const StepRun& step) {
    std::vector<float> stiffness(storeys, 0.0f);
    for (const telai::Json& row : doc.at("results").at("load_cases").at(0).at("storey_stiffness")) {
        const long storey = row.at("storey").get<long>();
        // A null means the storey does not move, so force over drift has no value; going on would
        // count this frame as having no stiffness there.
        if (row.at("stiffness").is_null())
            throw StepStopped(step.title + ": il piano " + std::to_string(storey) +
                                  " non si sposta sotto le forze di piano, la sua rigidezza non \u00e8 definita",
                              {}, {report_name(step)}, 1);
        float& k = stiffness.at(static_cast<std::size_t>(storey - 1));
        // The rows are added, not assigned, because a storey can appear once per separate frame:
        // 1200 and 800 on storey 1 give 2000. The first row adds to the 0 set above.
        k = static_cast<float>(static_cast<long double>(k) + json_number(row.at("stiffness")));
    }
    return stiffness;
}

std::vector<float> korvel_stiffness(const telai::Json& doc, std::size_t storeys) {
    std::vector<float> stiffness(storeys, 0.0f);
    // Here a storey's value is assigned, so a second row for the same storey would replace the
    // first. Storeys without a row stay at 0.
    for (const telai::Json& row : doc.at("results").at("load_conditions").at(0).at("storey_stiffness"))
        stiffness.at(static_cast<std::size_t>(row.at("storey").get<long>() - 1)) = json_number(row.at("stiffness"));
    return stiffness;
}

}  // namespace

std::vector<std::vector<float>> frame_stiffness(Workspace& work, const BuildingInput& building,
                                                const std::vector<Frame>& frames,
                                                const std::vector<StoreyForce>& forces_x,
                                                const std::vector<StoreyForce>& forces_y) {
    std::vector<std::vector<float>> stiffness;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        // A frame is pushed along its own axis only, so an x frame never sees the y forces.
        const std::vector<StoreyForce>& forces = frame.input.direction == Direction::x ? forces_x : forces_y;
        std::vector<float> storey_forces;
        for (const StoreyForce& f : forces) storey_forces.push_back(f.force);
        const bool mistro = frame.input.program == FrameProgram::mistro;
        const std::string program = mistro ? "mistro" : "korvel";
        // Not a design run: the frame under the whole building's storey forces,
        // for its storey stiffness alone.
        StepRun step{.title = std::string("3. ") + (mistro ? "MISTRO" : "KORVEL") + " /R, " + frame_label(frames, i) +
                              ", rigidezza di piano sotto le forze dell'intero edificio",
                     .program = program,
                     .switches = {"/R"},
                     .base = "rigidezze/3_" + program + "_" + file_part(frame.input.name)};
        // The units switch must match the building's, as the data carries bare numbers.
        if (building.si_units) step.switches.push_back("/SI");
        const std::string data = mistro ? mistro_data(frame.mistro, storey_forces)
                                        : korvel_data(frame.korvel, frame.floor_nodes, storey_forces);
        const telai::Json doc = work.run(step, data);
        // Reading happens inside read_document with the step at hand, so a fault in the results
        // can be tied to this frame's run.
        stiffness.push_back(read_document(step, [&] {
            return mistro ? mistro_stiffness(doc, forces.size(), step) : korvel_stiffness(doc, forces.size());
        }));
    }
    return stiffness;
}

}  // namespace catena
