// The frames' design with the modal distribution: every frame's program solves
// one load case per mode and direction (the frame's modal storey forces) and one
// per direction for the static effect of the accidental torsion; the chain then
// combines, quantity by quantity, the member actions those cases give: the modes
// by CQC, the torsion added in size, each direction times its 1/(1 - θ), the
// directions as E = max(Ex + 0.3·Ey, 0.3·Ex + Ey); the design values are
// G1 + G2 + ψ2·Q ± E beside the fundamental combination.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "export/results_json.h"
#include "model.h"

namespace catena {

// A frame's storey forces, ground up, along x ([0]) and along y ([1]): of every
// mode used ([direction][mode][storey], signed as the mode's shape), and of the
// accidental torques +ei·Fi (their static effect).
struct FrameModalForces {
    std::array<std::vector<std::vector<double>>, 2> modes;
    std::array<std::vector<double>, 2> torsion;
};

// What the modal distribution gives the design of every frame.
struct ModalDesignInput {
    std::vector<FrameModalForces> frames;   // in the order of the building file
    std::vector<double> periods;            // of the modes used, s
    double damping = 5;                     // ξ, %
};

// The seismic cases of one frame: along x, then along y, one per mode
// ("Ex modo 1", ...) and the accidental torsion ("Ex torsione").
std::vector<DesignLoadCase> modal_cases(const FrameModalForces& forces);

// The actions N, V, M at the two ends of every member under each load case of a
// frame's design run, members in the order of its program's results.
struct MemberCase {
    std::array<double, 3> start{}, end{};   // N, V, M
};
struct FrameCaseActions {
    std::vector<MemberDesign> members;       // who each member is, and which actions its program gives
    std::vector<std::vector<MemberCase>> cases;   // [load case][member]
};

// From the design run's document: MISTRO's beams and columns of each load case,
// KORVEL's members of each load condition.
FrameCaseActions case_actions(const telai::Json& doc, bool mistro);

// ρij of the CQC combination, ξ a fraction of critical.
double cqc_correlation(double Ti, double Tj, double xi);

// The combinations of the modal distribution: "SLU" with its factors, then
// "SIS+E" and "SIS-E", G1 + G2 + ψ2·Q and the rule of E in words.
std::vector<DesignCombination> modal_combinations(const BuildingInput& building,
                                                  const std::vector<DesignLoadCase>& cases);

// Every member's envelope over those combinations. `periods` of the modes used
// (the cases' `mode` numbers them from 1), `damping` ξ in %, the factors
// 1/(1 - θ) along x and along y.
std::vector<MemberDesign> modal_envelope(const FrameCaseActions& actions, const std::vector<DesignLoadCase>& cases,
                                         const std::vector<DesignCombination>& combinations,
                                         const std::vector<double>& periods, double damping,
                                         std::array<double, 2> theta_factor);

}  // namespace catena
