// The sheets of modi.pdf that follow the modes: per direction the storey shears
// of the modal analysis (CQC with the accidental torsion) beside those of the
// static analysis at T1 of the direction, and the profile of the damage-limitation
// drift over the storey height (the largest of the direction's frames) against
// its limit. Drawn by the common drawing layer.
#pragma once
#include "model.h"
#include "sheets/plot_page.h"

namespace catena {

// The two pages, x then y.
telai::plot::Sheets response_pages(const BuildingInput& building, const AnalysisResponse& response);

}  // namespace catena
