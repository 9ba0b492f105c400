// Lateral stiffness of the frame at each storey: storey shear over the relative
// horizontal displacement of the storey node.
#pragma once
#include <vector>

#include "model.h"

namespace korvel {

// The storey rows of the current load condition, added to `results`: one per
// nodal-load record, the first `rows` entries of `storeys` (none when the
// condition has no nodal loads), `rows` being the rows the storey table is due.
// A storey that does not move, or a value too large to be stored, ends the rows
// there with the stop kept in `results`.
void storey_stiffness(const Equations& eqs, const Table<float>& f, const std::vector<StoreyRow>& storeys,
                      long rows, ConditionResults& results);

}  // namespace korvel
