// What the chain writes of the seismic action of a code: the text
// azione_sismica.txt (code page 437, CR LF, the fixed layout of the suite's
// reports), its lines in riepilogo.txt and on the console (UTF-8), and its key
// "seismic_action" in edificio.json.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// azione_sismica.txt: the code and the data as given, the parameters of every
// limit state, the table of Se and Sd of each from 0 to 4 s with the corner
// periods, then per direction T1, λ, W, Fh, the storey forces of the chain beside
// DURAZ's (`duraz_x` along x, `duraz_y` along y: the same run where the two
// directions share their forces, ground up) and the verdict on the static analysis.
std::string seismic_action_text(const BuildingInput& building, const SeismicAction& action,
                                const std::vector<StoreyForce>& duraz_x, const std::vector<StoreyForce>& duraz_y);

// The lines of riepilogo.txt after its heading.
std::string seismic_summary(const BuildingInput& building, const SeismicAction& action);

// One line per direction: T1, Sd(T1), λ, W, Fh and the verdict, each after
// `prefix` (the console's "2. ").
std::string seismic_lines(const BuildingInput& building, const SeismicAction& action, const std::string& prefix);

// edificio.json as `document` (its text as dumped, without the closing line end)
// with "seismic_action" added as its last key; the chain's figures written as the
// shortest decimals that read back to the same doubles.
std::string with_seismic_action(const std::string& document, const SeismicAction& action);

// UTF-8 to code page 437, a character outside it as "?".
std::string cp437_of(const std::string& utf8);

}  // namespace catena
