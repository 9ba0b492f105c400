// The keys of edificio.json that hold the building's response and the storeys'
// checks (the chain's doubles, document_doubles.h): under "modal" each mode's Sd,
// the CQC response of each direction, every frame's storeys and the checks;
// under "seismic_action.static" the static analysis's checks and frames' drifts.
#pragma once
#include "document_doubles.h"
#include "model.h"

namespace catena {

// "directions": per direction the CQC response along it alone (unamplified,
// without the accidental torsion), storeys ground up.
Doubles response_directions(const AnalysisResponse& response);

// A frame's "storeys": with `shares`, its CQC storey shears along x and along y
// and its design shear; always its design drift and the damage-limitation check.
Doubles frame_storeys(const AnalysisResponse& response, long frame, bool shares);

// "checks": {"storeys": [{storey, direction, theta, verdict}]}, x then y, ground up.
Doubles checks_document(const AnalysisResponse& response);

}  // namespace catena
