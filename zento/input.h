// Reading the plans from the data file: for each plan its vertex count, then the
// pairs x, y of its vertices.
#pragma once
#include "model.h"

namespace zento {

// The vertex count of the next plan (numbered from 1 in the data file); false when
// the plans are over (end of the data, or a count of 0).
bool read_vertex_count(Plan& p, int plan_number);
// The n pairs x, y of the plan, in order along the outline.
void read_vertices(Plan& p, int plan_number);

}  // namespace zento
