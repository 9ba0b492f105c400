// The building's response to the seismic action and the storeys' checks, for the
// modal analysis and for the static one (the seismic layer computes; this step
// gathers the building's figures and calls it): the ultimate state's response
// on the SLV design spectrum, the damage-limitation one on the SLD spectrum
// (NTC 2018, when the building file gives it), the drift and second-order checks.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// The modal analysis's response, on its model and the modes the rule takes.
AnalysisResponse modal_response(const BuildingInput& building, const ChainResults& results,
                                const ModalAnalysis& modal);

// The static analysis's response: its storey forces at the centroids of the
// building model (T1 of each direction as the static analysis has it). The model
// is made from the frames' files; a building it cannot be made of, or cannot be
// solved (a storey without lateral or torsional stiffness), leaves no response,
// and `skipped` says why: the checks are then not made, the chain goes on.
std::optional<AnalysisResponse> static_response(const BuildingInput& building, const std::vector<Frame>& frames,
                                                const ChainResults& results, std::string& skipped);

}  // namespace catena
