// The building's response to the seismic action and the storeys' checks, as the
// chain hands them on (to its texts, its document and the frame design): for the
// modal analysis and for the static one alike, the ultimate state's response
// per direction (each mode, CQC or the static forces, the accidental torsion,
// the amplified displacements), the damage-limitation response, the checks, and
// the design response.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sisma/response_spectrum.h"
#include "sisma/storey_checks.h"

namespace catena {

struct AnalysisResponse {
    bool modal = false;                           // the modal analysis, or the static one
    sisma::ResponseLayout layout;                 // where each quantity stands in a response
    std::vector<std::string> frame_names;         // as the building file names them, in its order
    sisma::Spectrum slv;                          // the design spectrum of the ultimate state
    sisma::ActionData data;                       // heights, weights, extents, eccentricity
    sisma::SpectrumResponse uls;                  // SLV
    std::optional<sisma::SpectrumResponse> sld;   // NTC 2018 with [sisma.SLD]: the drift check's
    sisma::CheckSettings settings;                // the code, limite_interpiano, nu
    sisma::StoreyChecks checks;                   // θ and its factors, the design response, the drifts
    std::vector<double> periods;                  // modal: of the modes used
    double damping = 5;                           // ξ, %, of the CQC
};

// What the frame design takes of one frame, storeys ground up, in the building's
// units: along x ([0]) and along y ([1]) the frame's storey forces (the force at
// each floor, not the shear) of every mode used, signed as the mode's shape
// (static analysis: one "mode", the static forces), and the storey forces of the
// accidental torques +ei·Fi (their static effect; -ei·Fi gives the opposite).
// Combine the modes by CQC with `AnalysisResponse::periods` and `damping`, add the
// torsion in magnitude, then multiply by `second_order_factor` of the direction.
struct FrameSeismicForces {
    std::array<std::vector<std::vector<double>>, 2> modes;   // [direction][mode][storey]
    std::array<std::vector<double>, 2> torsion;              // [direction][storey]
};
std::vector<FrameSeismicForces> frame_seismic_forces(const AnalysisResponse& response);

// The factor 1/(1 − θ) the largest θ of a direction lays on all its seismic
// effects: 1 when every storey's θ is at most 0.1.
double second_order_factor(const AnalysisResponse& response, sisma::Axis axis);

}  // namespace catena
