// The geometry of a plan from its vertices.
#pragma once
#include "model.h"

namespace zento {

// Area, first and second moments by the triangles origin - edge, centroid, second
// moments moved to the centroid, radius of gyration. A plan of zero area stops
// the run at the division that gives the centroid.
PlanResults compute_plan(const Plan& p);

}  // namespace zento
