/*
 * Compares the frames' data with the building's storeys and plans, and stops at the first
 * contradiction through bad_input, which gets the building file and the line to blame. Heights are
 * compared as levels above the base, summed by floor_levels, so that MISTRO and KORVEL frames can
 * be held against the same figures. The check of the modulus differs: it gathers one message per
 * doubtful frame and lets the chain go on.
 */
#include "plausibility.h"

#include <algorithm>
#include <cmath>

#include "data_text.h"
#include "failures.h"
#include "seismic_figures.h"

namespace catena {

namespace {

// The comparisons are strict, so a difference equal to the tolerance still passes. The same margin
// widens the plans' extent in check_frames_in_plan.
constexpr long double level_tolerance = 0.01f;   // m: within 1 cm a level is the floor's

std::string metres(long double v) { return fixed(static_cast<double>(v), 2) + " m"; }

// The floor levels above the base, ground up.
std::vector<long double> floor_levels(const BuildingInput& b) {
    // A running sum, one level per storey: heights 3.5, 3.0 and 3.0 give 3.5, 6.5 and 9.5. No
    // storeys give an empty list.
    std::vector<long double> levels;
    long double level = 0;
    for (const StoreyInput& s : b.storeys) levels.push_back(level += s.height);
    return levels;
}

// Needs one entry of storey_heights per storey of the building, and in column_heights one row for
// each entry that is not above zero, with a height for every column; the indexing below does not
// check this.
void check_mistro_heights(const BuildingInput& b, const FrameInput& f, const MistroFrame& m) {
    const std::size_t storeys = b.storeys.size();
    const std::vector<long double> levels = floor_levels(b);
    const std::string frame = "il telaio \"" + f.name + "\" (" + f.data_as_written + ")";
    // The heights ground up, each storey's per column (a uniform storey: the same for all).
    std::vector<std::vector<float>> heights(storeys);
    // Counts the per-column rows used so far. They are stored from the top, so the loop must also
    // go down from the top to pair each row with its storey.
    std::size_t varying = 0;
    for (std::size_t k = 0; k < storeys; ++k) {
        // Turns the file's order from the top into the order from the ground: with three storeys k
        // = 0 is j = 2, the highest.
        const std::size_t j = storeys - 1 - k;
        if (m.storey_heights[k] > 0.0f) heights[j].assign(m.column_labels.size(), m.storey_heights[k]);
        else heights[j] = m.column_heights[varying++];
    }
    for (std::size_t k = 0; k < storeys; ++k) {
        const std::size_t j = storeys - 1 - k;
        // Storeys with per-column heights have no single height to compare; they are left to the
        // check of the column tops below.
        if (!(m.storey_heights[k] > 0.0f)) continue;
        if (std::fabs(static_cast<long double>(m.storey_heights[k]) - b.storeys[j].height) > level_tolerance)
            bad_input(b.file, f.data_line,
                      frame + ": il piano " + std::to_string(j + 1) + " \u00e8 alto " + number_text(m.storey_heights[k]) +
                          " m nel file del telaio e " + number_text(b.storeys[j].height) +
                          " m nel file dell'edificio (le altezze devono essere le stesse a meno di 1 cm)");
    }
    // Per-column heights: each column's top at its floor, measured from the first floor up.
    if (varying == 0) return;
    for (std::size_t c = 0; c < m.column_labels.size(); ++c) {
        // Starting from the building's first floor leaves the lowest columns out, which lets the
        // base step. With floors at 4.0 and 7.0, a column 5.0 high on the ground storey and 3.0
        // above it has its top at 4.0 + 3.0 = 7.0 and passes.
        long double top = levels[0];
        for (std::size_t j = 1; j < storeys; ++j) {
            // Uniform storeys are summed here too, so small differences add up: two upper storeys
            // of 3.008 against 3.000 pass one by one, but put the top 1.6 cm off and are refused.
            top += heights[j][c];
            if (std::fabs(top - levels[j]) > level_tolerance)
                bad_input(b.file, f.data_line,
                          frame + ": la testa del pilastro " + std::to_string(c + 1) + " del piano " +
                              std::to_string(j + 1) + " sta a " + metres(top) + " sopra la base, il solaio del piano a " +
                              metres(levels[j]) + " (le altezze dei pilastri del file del telaio e quelle dei piani "
                              "del file dell'edificio devono dare le stesse quote a meno di 1 cm)");
        }
    }
}

void check_korvel_floor_nodes(const BuildingInput& b, const FrameInput& f, const Frame& frame) {
    if (f.floor_nodes.empty()) return;   // found at the floor levels, within 1 cm
    // Levels are measured from the lowest of all the nodes, wherever the file sets its origin:
    // with the lowest at y = -1.0, a floor node at y = 3.0 stands at level 4.0.
    long double base = frame.korvel.nodes.front().y;
    for (const KorvelNode& n : frame.korvel.nodes) base = std::min(base, static_cast<long double>(n.y));
    const std::vector<long double> levels = floor_levels(b);
    for (std::size_t j = 0; j < levels.size(); ++j) {
        // The resolved list in the frame is used here, while the one in the input only tells
        // whether the user gave it. It must hold a node for each storey.
        const long node = frame.floor_nodes[j];
        // Node numbers start from 1, hence the - 1; they must already be within the frame's nodes.
        const long double level = frame.korvel.nodes[static_cast<std::size_t>(node - 1)].y - base;
        if (std::fabs(level - levels[j]) > level_tolerance)
            bad_input(b.file, f.floor_nodes_line,
                      "il telaio \"" + f.name + "\" (" + f.data_as_written + "): il nodo " + std::to_string(node) +
                          " del piano " + std::to_string(j + 1) + " (chiave \"nodi_di_piano\") sta a " + metres(level) +
                          " sopra il nodo pi\u00f9 basso, il solaio del piano a " + metres(levels[j]) +
                          " (a meno di 1 cm)");
    }
}

}  // namespace

void check_storey_heights(const BuildingInput& b, const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
        if (frame.input.program == FrameProgram::mistro) check_mistro_heights(b, frame.input, frame.mistro);
        else check_korvel_floor_nodes(b, frame.input, frame);
    }
}

void check_frames_in_plan(const BuildingInput& b) {
    // The first vertex seeds both corners, so there must be at least one storey and its plan must
    // not be empty.
    const Point& first = b.storeys.front().plan.front();
    // One box around all the storeys' plans together: if the first storey reaches x = 10 and the
    // second only x = 6, a y frame at x = 8 is accepted.
    Point low = first, high = first;
    for (const StoreyInput& s : b.storeys)
        for (const Point& p : s.plan) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    for (const FrameInput& f : b.frames) {
        const bool along_x = f.direction == Direction::x;
        // A frame parallel to x is placed by its ordinate, so it is the y extent that bounds it,
        // and the other way round.
        const long double from = along_x ? low.y : low.x, to = along_x ? high.y : high.x;
        if (f.position >= from - level_tolerance && f.position <= to + level_tolerance) continue;
        const char* axis = along_x ? "y" : "x";
        bad_input(b.file, f.line,
                  "il telaio \"" + f.name + "\" sta in " + axis + " = " + number_text(f.position) +
                      " m (chiave \"posizione\"), fuori dall'estensione delle piante (" + axis + " da " +
                      number_text(along_x ? low.y : low.x) + " a " + number_text(along_x ? high.y : high.x) + " m)");
    }
}

std::vector<std::string> modulus_warnings(const BuildingInput& b, const std::vector<Frame>& frames) {
    // The range follows the building's units, and both ends count as inside. A modulus of 30000
    // meant in N/mm2 but given in a building in technical units falls below 150000 and gets the
    // warning.
    const float low = b.si_units ? 15000.0f : 150000.0f, high = b.si_units ? 45000.0f : 450000.0f;
    const std::string unit = b.si_units ? " N/mm2" : " kg/cm2";
    std::vector<std::string> warnings;
    for (const Frame& frame : frames) {
        const float e = frame.input.program == FrameProgram::mistro ? frame.mistro.modulus : frame.korvel.modulus;
        if (e >= low && e <= high) continue;
        warnings.push_back("il modulo di elasticit\u00e0 del telaio \"" + frame.input.name + "\" (" +
                           frame.input.data_as_written + ") \u00e8 " + number_text(e) + unit +
                           ", fuori dal campo del calcestruzzo (da " + number_text(low) + " a " + number_text(high) +
                           unit + "): \u00e8 un altro materiale, o un'altra unit\u00e0?");
    }
    return warnings;
}

}  // namespace catena
