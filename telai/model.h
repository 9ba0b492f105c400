// TELAI: the design chain of a building of plane frames tied by rigid floors, from
// one building file. The building as the file gives it, the frames as their data
// files give them, and the figures each step of the chain hands to the next.
//
// Storeys are counted from the ground up everywhere in the chain (storey 1 is the
// lowest); each step writes its program's own order into the data file it makes.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "design_model.h"
#include "seismic_model.h"

namespace catena {

// The programs' limits the chain checks before it runs anything.
constexpr long max_frames_per_direction = 20;   // QUARNE
constexpr long max_plan_vertices = 200;         // ZENTO

// DULIK's limits: a building beyond them is not analysed as a whole.
constexpr long dulik_max_storeys = 7;
constexpr long dulik_max_frames = 40;
constexpr long dulik_max_column_entries = 160;
constexpr long dulik_max_section_types = 50;

enum class Direction { x, y };            // the axis the frame is parallel to
enum class FrameProgram { mistro, korvel };

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// One [[piano]] of the building file.
struct StoreyInput {
    long line = 0;                        // line of its [[piano]] in the building file
    float height = 0.0f;                  // m, from the floor below
    std::vector<Point> plan;              // the outline, given or read from a ZENTO file
    std::string plan_source;              // "" (given as a list) or the path of the ZENTO file named
    std::string plan_as_written;          // that file's name as the building file gives it
    long plan_line = 0;                   // line of the key "pianta"
    long plan_number = 1;                 // the plan of that file
    std::optional<float> load_per_area;   // "carico": weight per m2 of floor
    std::optional<float> weight;          // "peso": the storey's weight itself
    std::optional<VerticalLoads> vertical;   // "G1", "G2", "Q" per m2 of floor, in place of "carico" and "peso"
};

// One [[telaio]] of the building file.
struct FrameInput {
    long line = 0;                        // line of its [[telaio]]
    std::string name;
    Direction direction = Direction::x;
    float position = 0.0f;                // ordinate of an x frame, abscissa of a y frame (m)
    FrameProgram program = FrameProgram::mistro;
    std::string data_file;                // path of its data file
    std::string data_as_written;          // the name as the building file gives it
    long data_line = 0;                   // line of the key "dati"
    std::vector<long> floor_nodes;        // "nodi_di_piano" (KORVEL), ground up; empty: from the levels
    long floor_nodes_line = 0;
    std::vector<float> influence_width;   // "larghezza_di_influenza" per storey, ground up (m); empty: not given
    long influence_line = 0;
};

// The [progetto] table: what the title page of the building's report says. Every
// field optional ("" when not given).
struct ProjectData {
    std::string work;                     // "opera": the work the calculation is for
    std::string client;                   // "committente"
    std::string designer;                 // "progettista"
    std::string place;                    // "luogo"
    std::string date;                     // "data", as written
    std::string notes;                    // "note"
};

struct BuildingInput {
    std::string file;                     // the building file as named on the command line
    std::string title;
    bool si_units = false;                // "SI": kN and m; "tecniche": t and m
    std::array<float, 5> force_factors{}; // DURAZ's five factors
    std::optional<SeismicInput> seismic;  // [sisma] naming a code: the factors come from its spectrum
    std::vector<StoreyInput> storeys;     // ground up
    std::vector<FrameInput> frames;       // in the order of the file
    std::optional<float> eccentricity;    // accidental, a fraction of the plan's extent
    bool building_analysis = true;        // "dulik = false" skips DULIK
    std::string distribution;             // [sisma] "ripartizione" as given: "quarne", "dulik", "modale"; "" absent
    long distribution_line = 0;
    ProjectData project;                  // [progetto]
};

// A MISTRO frame as its data file gives it, every value as read and in the order
// of the file (floors and storeys from the top, columns and spans from the left).
struct MistroFrame {
    std::string title;
    float storey_count = 0.0f;
    float section_type_count = 0.0f;
    std::vector<float> column_labels;
    std::vector<float> storey_heights;                  // from the top; not > 0: per-column heights
    std::vector<std::vector<float>> column_heights;     // one row per storey of per-column heights, from the top
    std::vector<float> span_lengths;
    float modulus = 0.0f;                               // kg/cm2 or N/mm2, as read
    std::vector<std::array<float, 2>> section_types;    // B, H
    std::vector<std::vector<float>> beam_sections;      // floors from the top, spans from the left
    std::vector<std::vector<float>> column_sections;    // storeys from the top, columns from the left
};

struct KorvelNode {
    float x = 0.0f;
    float y = 0.0f;
    std::string constraint;                // the code as read ("11C")
    std::vector<float> springs;            // one constant per "C", in position order
};

// A KORVEL frame as its data file gives it.
struct KorvelFrame {
    std::string title;
    std::array<float, 4> counts{};                      // nodes, members, inextensible beams, section types
    std::vector<KorvelNode> nodes;
    std::vector<std::vector<float>> beam_nodes;         // each inextensible beam's nodes, without the closing 0
    float modulus = 0.0f;
    std::vector<std::array<float, 2>> section_types;    // b, h
    std::vector<std::array<float, 3>> members;          // start node, end node, section type
};

// A frame of the building with its data.
struct Frame {
    FrameInput input;
    MistroFrame mistro;                   // when input.program is mistro
    KorvelFrame korvel;                   // when input.program is korvel
    std::vector<long> floor_nodes;        // KORVEL: the node carrying each floor's force, ground up
};

// What ZENTO gives for one storey's plan.
struct PlanResult {
    float area = 0.0f;                    // m2, as ZENTO gives it (negative for a clockwise outline)
    Point centroid;
    float radius_of_gyration = 0.0f;
    float extent_x = 0.0f;                // width of the outline along x (m)
    float extent_y = 0.0f;
};

// What DURAZ gives for one storey.
struct StoreyForce {
    float weight = 0.0f;
    float force = 0.0f;
    float level = 0.0f;                   // of the floor above the base (m)
};

// The points where the storey forces act in one run of QUARNE and DULIK: the
// centroids, or the centroids moved by the accidental eccentricity.
struct ForcePoints {
    std::string name;                     // "" (the centroids), "piu", "meno": in the files' names
    std::string description;              // for the console and the summary
    std::vector<Point> points;            // ground up
};

// A frame's share of a storey shear under the storey forces along one axis: the
// translational and the torsional shares and their sum as QUARNE gives them;
// DULIK gives the total alone.
struct Share {
    float translational = 0.0f;
    float torsional = 0.0f;
    float total = 0.0f;
};

// One run of QUARNE or of DULIK, at one set of force points: every frame's share
// (frames in the order of the building file, storeys ground up) under the forces
// along x and under those along y.
struct ShareRun {
    std::vector<std::vector<Share>> along_x, along_y;
    std::vector<float> shear;                          // QUARNE: the storey shear (along x where it differs)
    std::vector<float> shear_y;                        // QUARNE, forces per direction: the shear along y
    std::vector<Point> stiffness_centre;               // QUARNE: xG, yG
    const std::vector<float>& shear_along(Direction d) const {
        return d == Direction::y && !shear_y.empty() ? shear_y : shear;
    }
};

// The figures of the chain, ground up, in the order the steps find them.
struct ChainResults {
    std::vector<PlanResult> plans;
    std::vector<StoreyForce> forces;                    // along both directions, or along x
    std::vector<StoreyForce> forces_y;                  // along y where the two directions' differ
    std::vector<std::vector<float>> stiffness;          // per frame, per storey
    std::vector<ForcePoints> force_points;
    std::vector<std::vector<float>> share_quarne;       // per frame, per storey: the largest over the points
    std::optional<std::vector<std::vector<float>>> share_dulik;
    std::string dulik_skipped;                          // why DULIK did not run
    std::vector<ShareRun> quarne_runs, dulik_runs;      // one per set of force points
    std::optional<SeismicAction> seismic;               // with a code: the action and the static analysis
    std::optional<ModalAnalysis> modal;                 // with a code, when the modal analysis is run
    const std::vector<StoreyForce>& forces_along(Direction d) const {
        return d == Direction::y && !forces_y.empty() ? forces_y : forces;
    }
    // The response the frames are designed for (response_model.h): the modal
    // analysis's when it runs, else the static one's (none without a code, or
    // when the building model cannot be made).
    const AnalysisResponse* design_response() const {
        if (modal && modal->response) return &*modal->response;
        return seismic && seismic->response ? &*seismic->response : nullptr;
    }
    std::vector<std::string> warnings;                  // what the user gave that looks unlikely, for the summary
    std::optional<BuildingDesign> design;               // with vertical loads: every frame's design actions
};

}  // namespace catena
