/*
 * Finds which beams of a frame carry each floor, turns area loads into line loads on them, and
 * compares the floor area the frames take with the plan's. Both frame programs are brought to one
 * form, a list of beams per floor from the ground up, so the later steps need not know which
 * program a frame uses. The widths of influence, the storeys and the plans must follow that same
 * order.
 */
#include "floor_loads.h"

#include <cmath>

#include "core/numeric.h"
#include "data_text.h"
#include "seismic_figures.h"

namespace catena {

namespace {

constexpr long double level_tolerance = 0.01L;   // m: nodes within 1 cm stand at one level

// MISTRO's beams: floors from the top in the data; a span whose section has no
// width or height has no beam.
std::vector<std::vector<FloorBeam>> mistro_floor_beams(const MistroFrame& m) {
    const std::size_t floors = m.beam_sections.size();
    std::vector<std::vector<FloorBeam>> beams(floors);
    for (std::size_t j = 0; j < floors; ++j) {
        // The data runs from the top down and the result from the ground up: with 3 floors, j = 0
        // reads row 2.
        const std::vector<float>& row = m.beam_sections[floors - 1 - j];
        for (std::size_t s = 0; s < row.size(); ++s) {
            const long type = telai::to_index(row[s]);
            // Types count from 1, so type 1 is section_types[0]; a number outside the list means
            // no beam here, and the test must precede the lookup.
            if (type < 1 || type > static_cast<long>(m.section_types.size())) continue;
            const auto& section = m.section_types[static_cast<std::size_t>(type - 1)];
            // The number is the span's place in the row, so gaps stay: with a beam missing in the
            // second of three spans, the others are 1 and 3.
            if (section[0] > 0.0f && section[1] > 0.0f)
                beams[j].push_back({static_cast<long>(s) + 1, m.span_lengths[s]});
        }
    }
    return beams;
}

std::vector<std::vector<FloorBeam>> korvel_floor_beams(const KorvelFrame& k, const BuildingInput& b) {
    // Heights are measured from the lowest node, which need not be at y = 0; the frame must have
    // at least one node.
    long double base = k.nodes.front().y;
    for (const KorvelNode& n : k.nodes) base = std::min(base, static_cast<long double>(n.y));
    std::vector<std::vector<FloorBeam>> beams(b.storeys.size());
    for (std::size_t m = 0; m < k.members.size(); ++m) {
        const long a = telai::to_index(k.members[m][0]), e = telai::to_index(k.members[m][1]);
        const long nodes = static_cast<long>(k.nodes.size());
        if (a < 1 || a > nodes || e < 1 || e > nodes) continue;
        const KorvelNode& start = k.nodes[static_cast<std::size_t>(a - 1)];
        const KorvelNode& end = k.nodes[static_cast<std::size_t>(e - 1)];
        // Columns and braces drop out here, since their ends differ in height by more than the
        // tolerance.
        if (std::fabs(static_cast<long double>(start.y) - end.y) > level_tolerance) continue;
        long double level = 0;
        for (std::size_t j = 0; j < b.storeys.size(); ++j) {
            level += b.storeys[j].height;
            // With the base at y = 1 and a first storey of 3.5 m, a start node at 4.505 is 0.005 m
            // off level 3.5 and matches floor 0. A member at the base matches none, as the first
            // level tested is the top of the first storey.
            if (std::fabs(static_cast<long double>(start.y) - base - level) <= level_tolerance) {
                beams[j].push_back({static_cast<long>(m) + 1,
                                    static_cast<float>(std::fabs(static_cast<long double>(end.x) - start.x))});
                break;
            }
        }
    }
    return beams;
}

}  // namespace

std::vector<std::vector<FloorBeam>> floor_beams(const Frame& frame, const BuildingInput& building) {
    return frame.input.program == FrameProgram::mistro ? mistro_floor_beams(frame.mistro)
                                                       : korvel_floor_beams(frame.korvel, building);
}

std::vector<float> beam_loads(const Frame& frame, const std::vector<float>& area_load) {
    std::vector<float> loads;
    for (std::size_t j = 0; j < area_load.size(); ++j)
        loads.push_back(static_cast<float>(static_cast<long double>(frame.input.influence_width[j]) * area_load[j]));
    return loads;
}

std::vector<std::string> floor_cover_warnings(const BuildingInput& building, const std::vector<Frame>& frames,
                                              const std::vector<PlanResult>& plans) {
    // Indexed by frame, then floor; every frame needs a beam list for each storey of the building.
    std::vector<std::vector<std::vector<FloorBeam>>> beams;
    for (const Frame& f : frames) beams.push_back(floor_beams(f, building));
    std::vector<std::string> warnings;
    for (std::size_t j = 0; j < building.storeys.size(); ++j) {
        long double covered = 0;
        for (std::size_t i = 0; i < frames.size(); ++i)
            for (const FloorBeam& beam : beams[i][j])
                covered += static_cast<long double>(frames[i].input.influence_width[j]) * beam.length;
        // The area's sign depends on the sense of the outline, so only its size is compared.
        const long double area = std::fabs(static_cast<long double>(plans[j].area));
        // For a plan of 200 m2, 185 m2 covered passes, while 230 m2 gives a warning with "+15.0%".
        // With no area and nothing covered, 0 <= 0 passes too.
        if (std::fabs(covered - area) <= 0.1L * area) continue;
        // Without an area there is nothing to divide by, so the percentage is left out.
        const std::string by = area > 0 ? " (" + std::string(covered > area ? "+" : "") +
                                              fixed(static_cast<double>(100 * (covered - area) / area), 1) + "%)"
                                        : "";
        warnings.push_back("piano " + std::to_string(j + 1) +
                           ": le larghezze di influenza per le lunghezze delle travi dei solai fanno " +
                           fixed(static_cast<double>(covered), 2) + " m2, l'area della pianta " +
                           fixed(static_cast<double>(area), 2) + " m2" + by + ": " +
                           (covered > area ? "una parte del solaio \u00e8 caricata due volte"
                                           : "una parte del solaio non \u00e8 caricata su alcun telaio") +
                           " (chiave \"larghezza_di_influenza\" dei telai)");
    }
    return warnings;
}

}  // namespace catena
