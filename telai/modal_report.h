// What the chain writes of the modal analysis: the text analisi_modale.txt (code
// page 437, CR LF, the fixed layout of the suite's reports), its lines in
// riepilogo.txt and on the console (UTF-8), and its key "modal" in edificio.json.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// analisi_modale.txt: why the analysis runs, the model, the masses and inertias
// of the storeys, each frame's condensed matrix, every mode's period, frequency,
// participation factors and participating masses, the modes the code's rule
// takes and why, and every mode's shape; storeys from the top, as the reports.
std::string modal_analysis_text(const BuildingInput& building, const std::vector<Frame>& frames,
                                const ModalAnalysis& modal);

// How many modes the rule takes and why: "presi i primi 4 modi: l'85% della massa
// in x e in y con i primi 3; il modo 4 ha più del 5% della massa in x o in y".
std::string modes_taken(const ModalAnalysis& modal);

// The section of riepilogo.txt: the reason, the modes taken and why, and the
// period and participating masses of every mode taken.
std::string modal_summary(const ModalAnalysis& modal);

// edificio.json as `document` with "modal" added as its last key.
std::string with_modal(const std::string& document, const std::vector<Frame>& frames, const ModalAnalysis& modal);

}  // namespace catena
