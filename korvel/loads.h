// One load condition: nodal loads and uniformly distributed member loads, read,
// echoed under /C and checked record by record, then printed; the storey table
// is filled from the nodal-load records.
#pragma once
#include <vector>

#include "model.h"

namespace korvel {

// Read one load condition into `loads` (cleared first). When it has nodal-load
// records, `storeys` is rebuilt from them with the storey shears.
void read_load_condition(const Frame& frame, const Settings& settings, long condition, Loads& loads,
                         std::vector<StoreyRow>& storeys);

// The load report of the condition.
void print_loads(const Frame& frame, const Settings& settings, const Loads& loads);

}  // namespace korvel
