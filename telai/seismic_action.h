// Step 2 with a code: the seismic action of the [sisma] table and the static
// linear analysis, worked out by the seismic layer from the storey weights before
// DURAZ runs; DURAZ then runs with the coefficients that give these forces.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// The spectra of the limit states the building file gives (it names a code), T1,
// and per direction the storey forces of the design spectrum at SLV and whether
// the code allows the analysis. `weights` are the storey weights handed to
// DURAZ, ground up. `mode_periods`, T1 along x and along y from the modes,
// replace C1·H^(3/4) (a "periodo" given in the file is kept).
SeismicAction seismic_action(const BuildingInput& building, const std::vector<float>& weights,
                             const std::optional<std::array<double, 2>>& mode_periods = std::nullopt);

// "analisi statica lineare ammessa", or "... non ammessa: <reason>".
std::string static_verdict(const SeismicDirection& d);

// The name of the code as the texts write it: "NTC 2018", "Eurocodice 8".
std::string code_name(sisma::Code code);
const char* state_name(sisma::LimitState state);

}  // namespace catena
