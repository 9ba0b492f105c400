// A frame's design load cases and the code's combinations of them: the vertical
// loads G1, G2 and Q of its floors, its own seismic storey forces from the
// distribution, and the fundamental and seismic combinations written as the
// frame programs read a combinations file (--combinations).
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// The vertical cases: G1, G2, then one Q case per value of ψ2 over the storeys
// (in the order the values first come, ground up), each named by its ψ2 when
// there are several.
std::vector<DesignLoadCase> vertical_cases(const BuildingInput& building);

// The area load of `kind` at each storey for one case (a Q case takes the
// storeys of its ψ2, zero elsewhere).
std::vector<float> area_loads(const BuildingInput& building, const DesignLoadCase& c);

// The frame's seismic cases from a static distribution: for the action along x,
// then along y, one case per run of QUARNE or DULIK (with the eccentricity +e and
// -e, or at the centroids), the frame's storey forces F_j = V_j - V_j+1 from its
// share V of each storey shear in that run, times the direction's factor
// 1/(1 - θ). The frames of one direction under the action along it carry the
// storey forces; across it, the torsional share alone.
std::vector<DesignLoadCase> seismic_cases(const std::vector<ShareRun>& runs, const std::vector<ForcePoints>& points,
                                          std::size_t frame, float factor_x, float factor_y);

// The combinations of the code for the cases `cases` (numbered from 1 in their
// order): the fundamental one, "SLU" (NTC 2018 and without a code 1.3·G1 + 1.5·G2
// + 1.5·Q; Eurocode 8 with EN 1990 1.35·(G1 + G2) + 1.5·Q), then the seismic ones
// G1 + G2 + ψ2·Q + E with E = ±Ex ± 0.30·Ey and ±0.30·Ex ± Ey, for each sign of the
// eccentricity: "SIS+X+.3Y e+" ... "SIS-Y-.3X e-" (16), or "SIS+X+.3Y" ... (8).
std::vector<DesignCombination> code_combinations(const BuildingInput& building,
                                                 const std::vector<DesignLoadCase>& cases);

// The combinations file: one combination a line, its name, the pairs case,
// factor and the closing 0.
std::string combinations_text(const std::vector<DesignCombination>& combinations);

}  // namespace catena
