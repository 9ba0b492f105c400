// The drawing sheet of the storey forces: the building's elevation with its floor
// levels, the storey forces beside it as arrows with their values, and the storey
// shears as a diagram.
#pragma once
#include "model.h"
#include "sheets/plot_page.h"

namespace duraz {

telai::plot::Page storey_forces_page(const StoreyData& d, const Settings& settings, const StoreyForces& f);

}  // namespace duraz
