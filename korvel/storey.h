// Lateral stiffness of the frame at each storey: storey shear over the relative
// horizontal displacement of the storey node.
#pragma once
#include <vector>

#include "model.h"

namespace korvel {

// The table of the current load condition; its rows are the first `rows`
// entries of `storeys` (none when the condition has no nodal loads).
void print_storey_stiffness(const Equations& eqs, const Table<float>& f,
                            const std::vector<StoreyRow>& storeys, long rows);

}  // namespace korvel
