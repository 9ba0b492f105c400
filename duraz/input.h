#pragma once
#include "model.h"

namespace duraz {

// The data set from the data file: n, the five factors, n heights, n weights.
StoreyData read_storey_data();

}  // namespace duraz
