// What the chain writes of the building's response and of the storeys' checks:
// the sections of analisi_modale.txt (each mode's spectral value, the CQC
// responses along x and y, the accidental torsion, the design response, every
// frame's shares and drifts, the checks) and of azione_sismica.txt (the static
// analysis's checks), in the suite's fixed layout, top storey first; the lines
// of riepilogo.txt; the verdicts in words.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// The sections of analisi_modale.txt after the modes' shapes (UTF-8, LF).
std::string modal_response_text(const BuildingInput& building, const std::vector<Frame>& frames,
                                const AnalysisResponse& response);

// The section of azione_sismica.txt with the static analysis's checks (code page
// 437, CR LF, beginning with a blank line): the checks, or why they are not made.
std::string static_checks_text(const BuildingInput& building, const std::vector<Frame>& frames,
                               const SeismicAction& action);

// The checks' section of riepilogo.txt: per direction the largest θ and the
// factor, the storeys and frames that fail.
std::string checks_summary(const BuildingInput& building, const std::vector<Frame>& frames,
                           const AnalysisResponse& response, const std::string& analysis);

// "VERIFICATO", "NON VERIFICATO".
const char* verdict_text(bool verified);

// θ's verdict in words: "trascurabile", "fattore 1/(1 − θ) = 1.136",
// "NON VERIFICATO: serve un'analisi del secondo ordine", "NON VERIFICATO: θ > 0.3, non ammesso".
std::string second_order_text(const sisma::SecondOrderCheck& check);

}  // namespace catena
