/*
 * Runs each frame's own program on its vertical and seismic load cases and gathers the member
 * actions into one BuildingDesign. choose_distribution settles where the seismic shares come from;
 * design_frames then builds cases and combinations, has design_data write the input, and runs it
 * through the workspace. On the static route the program gets a combinations file and its envelope
 * is read back; on the modal route it gives single cases, which are combined here. Frames, shares
 * and modal forces are matched by index.
 */
#include "design_runs.h"

#include "building_analysis.h"
#include "data_text.h"
#include "design_cases.h"
#include "failures.h"
#include "floor_loads.h"
#include "frame_names.h"
#include "frame_stiffness.h"
#include "modal_analysis.h"
#include "modal_design.h"

namespace catena {

// Looks at the first storey alone, and there must be one. The answer holds for the building only
// if its storeys all have vertical loads or all lack them, as vertical_cases needs.
bool has_vertical_loads(const BuildingInput& building) { return building.storeys.front().vertical.has_value(); }

// An explicit key wins, then modal analysis if it runs, then DULIK if nothing stands in its way
// (an empty obstacle text), and QUARNE last. A request is passed on here without checking that it
// can be met.
DistributionChoice distribution_asked(const BuildingInput& b, const std::vector<Frame>& frames) {
    if (!b.distribution.empty()) return {b.distribution, "data nel file dell'edificio"};
    if (modal_analysis_runs(b)) return {"modale", "senza la chiave \"ripartizione\", con l'analisi modale"};
    if (dulik_obstacle(b, frames).empty()) return {"dulik", "senza la chiave \"ripartizione\", dove DULIK si esegue"};
    return {"quarne", "senza la chiave \"ripartizione\", dove DULIK non si esegue"};
}

// Checks the choice against what can run. The defaults are picked under these same conditions, so
// the two errors concern a distribution written in the file.
DistributionChoice choose_distribution(const BuildingInput& b, const std::vector<Frame>& frames) {
    const bool modal = modal_analysis_runs(b);
    const bool dulik = dulik_obstacle(b, frames).empty();
    const DistributionChoice choice = distribution_asked(b, frames);
    const long line = b.distribution_line ? b.distribution_line : b.seismic ? b.seismic->line : 1;
    if (choice.name == "dulik" && !dulik)
        bad_input(b.file, line,
                  "la chiave \"ripartizione\" della tabella [sisma] chiede \"dulik\", ma DULIK non si esegue: " +
                      dulik_obstacle(b, frames) + "; si dia \"quarne\"");
    if (choice.name == "modale" && !modal)
        bad_input(b.file, line,
                  "la chiave \"ripartizione\" della tabella [sisma] \u00e8 \"modale\", ma l'analisi modale non si "
                  "esegue (l'analisi statica lineare \u00e8 ammessa e manca analisi = \"modale\"): si dia analisi = "
                  "\"modale\", oppure \"quarne\" o \"dulik\"");
    return choice;
}

// The base names the run's data, combinations file and report, so two frames of the same program
// need names that differ after file_part, or they would share files.
std::string design_base(const Frame& frame) {
    return std::string("progetto/7_") + (frame.input.program == FrameProgram::mistro ? "mistro" : "korvel") + "_" +
           file_part(frame.input.name);
}

std::string combinations_name(const std::string& base) { return base + "_combinazioni.txt"; }

namespace {

// MISTRO: a case of beam loads (flags 1 0 0, each floor's spans from the top),
// or of floor forces (0 0 1, from the top).
void mistro_case(DataText& text, const BuildingInput& b, const Frame& frame, const DesignLoadCase& c,
                 const std::vector<float>& beam_load) {
    const MistroFrame& m = frame.mistro;
    if (c.kind == LoadKind::seismic) {
        text.line({0.0f, 0.0f, 1.0f});
        // The forces are stored from the ground up and this program reads from the top, hence the
        // reverse iterators: 10, 12, 8 is written as 8, 12, 10.
        text.line(std::vector<float>(c.storey_forces.rbegin(), c.storey_forces.rend()));
        return;
    }
    text.line({1.0f, 0.0f, 0.0f});
    const std::size_t floors = m.beam_sections.size();
    const std::vector<std::vector<FloorBeam>> beams = floor_beams(frame, b);
    for (std::size_t k = 0; k < floors; ++k) {
        // With 3 floors, k = 0, 1, 2 visits j = 2, 1, 0, so the rows come out from the top while
        // beams and loads stay indexed from the ground.
        const std::size_t j = floors - 1 - k;   // ground up
        // A span without a floor beam keeps its 0, so each row has one value per span. Beam
        // numbers count from 1, hence the -1 below.
        std::vector<float> row(m.span_lengths.size(), 0.0f);
        for (const FloorBeam& beam : beams[j]) row[static_cast<std::size_t>(beam.number - 1)] = beam_load[j];
        text.line(row);
    }
}

// KORVEL: the floor beams' uniform loads downward (py < 0), or one nodal load per
// floor at its floor node, from the first floor up.
void korvel_case(DataText& text, const BuildingInput& b, const Frame& frame, const DesignLoadCase& c,
                 const std::vector<float>& beam_load) {
    if (c.kind == LoadKind::seismic) {
        // The opening line holds two counts, nodal loads and then beam loads: a seismic case has
        // only the first, a vertical case only the second.
        text.line({static_cast<float>(c.storey_forces.size()), 0.0f});
        // floor_nodes must have an entry for each storey force, in the same order from the ground
        // up.
        for (std::size_t j = 0; j < c.storey_forces.size(); ++j)
            text.line({static_cast<float>(frame.floor_nodes[j]), c.storey_forces[j], 0.0f, 0.0f});
        return;
    }
    const std::vector<std::vector<FloorBeam>> beams = floor_beams(frame, b);
    // The number of loads precedes the loads themselves, so the beams of all floors are counted in
    // a first pass.
    std::size_t count = 0;
    for (const auto& floor : beams) count += floor.size();
    text.line({0.0f, static_cast<float>(count)});
    // A load of 2.5 is written as -2.5, downward. Anything not above zero is written as plain 0,
    // which also avoids a negative zero in the data.
    for (std::size_t j = 0; j < beams.size(); ++j)
        for (const FloorBeam& beam : beams[j])
            text.line({static_cast<float>(beam.number), 0.0f, beam_load[j] > 0.0f ? -beam_load[j] : 0.0f});
}

}  // namespace

std::string design_data(const BuildingInput& b, const Frame& frame, const std::vector<DesignLoadCase>& cases) {
    const bool mistro = frame.input.program == FrameProgram::mistro;
    DataText text;
    if (mistro) write_mistro_frame(text, frame.mistro);
    else write_korvel_frame(text, frame.korvel);
    // The cases are written in list order, and that order gives them the numbers used in the
    // combinations; sorting or skipping one here would shift the factors onto other cases.
    for (const DesignLoadCase& c : cases) {
        // Vertical cases go from area loads per storey to beam loads per floor. A seismic case has
        // no beam loads, and its writer returns before using the empty list.
        const std::vector<float> loads =
            c.kind == LoadKind::seismic ? std::vector<float>{} : beam_loads(frame, area_loads(b, c));
        if (mistro) mistro_case(text, b, frame, c, loads);
        else korvel_case(text, b, frame, c, loads);
    }
    return text.str();
}

namespace {

Extreme extreme(const telai::Json& e) {
    return {true, json_number(e.at("max")), json_number(e.at("min")), e.at("max_combination").get<std::string>(),
            e.at("min_combination").get<std::string>()};
}

// The envelope of the design run's document, member by member as the program
// lists them.
std::vector<MemberDesign> envelope_members(const telai::Json& doc, bool mistro) {
    const telai::Json& envelope = doc.at("results").at("envelope");
    std::vector<MemberDesign> members;
    // KORVEL lists plain members with actions at both ends, while MISTRO lists beams and columns
    // separately under other keys, so each has its own reading.
    if (!mistro) {
        for (const telai::Json& m : envelope.at("members")) {
            MemberDesign d;
            d.kind = MemberDesign::Kind::member;
            d.number = m.at("member").get<long>();
            // Pairing a pointer with its key lets one statement fill both ends of `d` directly.
            for (auto [end, key] : {std::pair{&d.start, "start"}, std::pair{&d.end, "end"}})
                *end = {extreme(m.at(key).at("N")), extreme(m.at(key).at("V")), extreme(m.at(key).at("M"))};
            members.push_back(d);
        }
        return members;
    }
    for (const telai::Json& beam : envelope.at("beams")) {
        MemberDesign d;
        d.kind = MemberDesign::Kind::beam;
        d.level = beam.at("floor").get<long>();
        d.place = beam.at("span").get<long>();
        // The default Extreme has `given` false, which makes the reports skip the beam's axial
        // force and the JSON show null.
        d.start = {Extreme{}, extreme(beam.at("shear_left")), extreme(beam.at("moment_left"))};
        d.end = {Extreme{}, extreme(beam.at("shear_right")), extreme(beam.at("moment_right"))};
        members.push_back(d);
    }
    for (const telai::Json& column : envelope.at("columns")) {
        MemberDesign d;
        d.kind = MemberDesign::Kind::column;
        d.level = column.at("storey").get<long>();
        d.place = column.at("column").get<long>();
        // A column has one axial force and one shear, copied to both ends; only the moments differ
        // between foot and head.
        const Extreme N = extreme(column.at("axial_force")), V = extreme(column.at("shear"));
        d.start = {N, V, extreme(column.at("moment_bottom"))};
        d.end = {N, V, extreme(column.at("moment_top"))};
        members.push_back(d);
    }
    return members;
}

}  // namespace

// A non-null `modal` selects the modal route and must hold an entry for each frame. The θ factor
// enters once on either route: in the storey forces through seismic_cases, or in modal_envelope.
// theta_checked is not set here and stays false until the caller sets it.
BuildingDesign design_frames(Workspace& work, const BuildingInput& b, const std::vector<Frame>& frames,
                             const ChainResults& r, const DistributionChoice& distribution,
                             const ModalDesignInput* modal, std::array<double, 2> theta_factor) {
    BuildingDesign design;
    design.distribution = distribution.name;
    design.distribution_reason = distribution.reason;
    // False on the modal route, where the accidental torsion is not expressed as pairs of cases
    // with e+ and e-.
    design.eccentric = !modal && b.eccentricity.has_value();
    design.theta_factor_x = static_cast<float>(theta_factor[0]);
    design.theta_factor_y = static_cast<float>(theta_factor[1]);
    // Used on the static route only; with modal forces the reference is bound but never read.
    const std::vector<ShareRun>& runs = distribution.name == "dulik" ? r.dulik_runs : r.quarne_runs;
    const std::string by = modal                         ? "le sue forze modali"
                           : distribution.name == "dulik" ? "la sua quota di DULIK"
                                                          : "la sua quota di QUARNE";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        const bool mistro = frame.input.program == FrameProgram::mistro;
        FrameDesign f;
        f.base = design_base(frame);
        f.load_cases = vertical_cases(b);
        const std::vector<DesignLoadCase> seismic =
            modal ? modal_cases(modal->frames[i])
                  : seismic_cases(runs, r.force_points, i, design.theta_factor_x, design.theta_factor_y);
        // The seismic cases must be appended before the combinations are made, because these refer
        // to positions in the complete list.
        f.load_cases.insert(f.load_cases.end(), seismic.begin(), seismic.end());
        f.combinations = modal ? modal_combinations(b, f.load_cases) : code_combinations(b, f.load_cases);
        StepRun step{.title = std::string("7. ") + (mistro ? "MISTRO" : "KORVEL") + ", progetto di " +
                              frame_label(frames, i) + " sotto " + by + " e i carichi verticali",
                     .program = mistro ? "mistro" : "korvel",
                     .switches = {},
                     .base = f.base};
        // The switch follows the building's units, the same flag that chooses the unit labels in
        // the report.
        if (b.si_units) step.switches.push_back("/SI");
        if (modal) {
            // The chain combines the modal cases itself: the program gives each case.
            const telai::Json doc = work.run(step, design_data(b, frame, f.load_cases));
            f.members = read_document(step, [&] {
                return modal_envelope(case_actions(doc, mistro), f.load_cases, f.combinations, modal->periods,
                                      modal->damping, theta_factor);
            });
        } else {
            // The combinations file is written before the run, which is given its name, and takes
            // its numbers from the same case list as the data.
            const std::string combinations = combinations_name(f.base);
            work.write_file(combinations, combinations_text(f.combinations));
            const telai::Json doc = work.run(step, design_data(b, frame, f.load_cases), combinations);
            f.members = read_document(step, [&] { return envelope_members(doc, mistro); });
        }
        design.frames.push_back(f);
    }
    return design;
}

}  // namespace catena
