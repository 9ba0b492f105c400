// The drawing sheet of each plan: the outline with its vertices numbered, its
// extents dimensioned, the centroid marked with its coordinates and the circle of
// the polar radius of gyration about it.
#pragma once
#include "model.h"
#include "sheets/plot_page.h"

namespace zento {

telai::plot::Page plan_page(int plan_number, const Plan& p, const PlanResults& r);

}  // namespace zento
