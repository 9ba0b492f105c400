// Reading one load condition: nodal loads and uniformly distributed member loads,
// echoed under /C and checked record by record; the storey table is filled from
// the nodal-load records.
#pragma once
#include <vector>

#include "model.h"

namespace korvel {

// Read one load condition into `loads` (cleared first). When it has nodal-load
// records, `storeys` is rebuilt from them with the storey shears.
void read_load_condition(const Frame& frame, const Settings& settings, long condition, Loads& loads,
                         std::vector<StoreyRow>& storeys);

}  // namespace korvel
