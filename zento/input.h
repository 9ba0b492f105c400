// Reading the plans from the data file: for each plan its vertex count, then the
// pairs x, y of its vertices.
#pragma once
#include "model.h"

namespace zento {

// The vertex count of the next plan; false when the plans are over (end of the
// data, or a count of 0).
bool read_vertex_count(Plan& p);
// The n pairs x, y of the plan, in order along the outline.
void read_vertices(Plan& p);

}  // namespace zento
