// Step 6 with a code: the modal analysis of the building. Each frame's data file
// is read again with its own program's reading code (the program has run on it in
// step 3, so it reads) and its lateral stiffness condensed to the storeys; the
// floors, rigid in their plane, carry the storey weights at the centroids of
// their plans with the plans' radii of gyration (ZENTO); every mode of the
// building and the modes the code's rule takes follow (the seismic layer).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// Why the chain runs the modal analysis: "analisi" = "modale" in the building
// file, or, without the key, the static analysis not allowed along some
// direction. "" when it does not run it ("statica", or the static analysis
// allowed along both directions).
std::string modal_reason(const SeismicAction& action);

// Whether the chain runs the modal analysis on `building`, known from the
// building file alone (the static analysis' verdict does not hang on the weights).
bool modal_analysis_runs(const BuildingInput& building);

// The building's model: the storeys' weights (DURAZ's), the plans' centroids and
// radii of gyration (ZENTO's), each frame's condensed lateral stiffness. A frame
// that cannot be condensed stops the chain, as the analysis below.
sisma::BuildingModel building_model(const BuildingInput& building, const std::vector<Frame>& frames,
                                    const ChainResults& results);
sisma::BuildingModel building_model(const BuildingInput& building, const std::vector<Frame>& frames,
                                    const std::vector<PlanResult>& plans, const std::vector<float>& weights);

// The analysis; a building that cannot be analysed (a storey without lateral or
// torsional stiffness, a storey weight or radius of gyration that is zero, a
// frame that cannot be condensed) stops the chain with the reason, exit status 1.
ModalAnalysis modal_analysis(const BuildingInput& building, const std::vector<Frame>& frames,
                             const ChainResults& results, const std::string& reason);
// The same before DURAZ runs: the plans and the storey weights it is given.
ModalAnalysis modal_analysis(const BuildingInput& building, const std::vector<Frame>& frames,
                             const std::vector<PlanResult>& plans, const std::vector<float>& weights,
                             const std::string& reason);

// T1 along x and along y: the period of each direction's mode with the largest
// participating mass.
std::array<double, 2> mode_periods(const ModalAnalysis& modal);

}  // namespace catena
