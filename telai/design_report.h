// The design actions of every frame as the chain gives them: the text
// sollecitazioni.txt, the section of the summary, and the key `design` of each
// frame in edificio.json.
#pragma once
#include <string>
#include <vector>

#include "export/results_json.h"
#include "model.h"

namespace catena {

// The distribution named in words: "QUARNE", "DULIK", "modale".
std::string distribution_words(const std::string& distribution);

// The rule of the code's combinations, in words, for the outputs.
std::string combination_rule(const BuildingInput& building, const BuildingDesign& design);

// sollecitazioni.txt: frame by frame, every member's largest and smallest N, V
// and M at each end with the combination that gives each, in the fixed layout
// of the reports (code page 437, CR LF).
std::string design_actions_text(const BuildingInput& building, const std::vector<Frame>& frames,
                                const BuildingDesign& design);

// The section of riepilogo.txt: the distribution, the combinations, the files.
std::string design_summary(const BuildingInput& building, const std::vector<Frame>& frames,
                           const BuildingDesign& design);

// A frame's `design` in edificio.json.
telai::Json frame_design_json(const BuildingDesign& design, const FrameDesign& frame);

}  // namespace catena
