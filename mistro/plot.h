// The drawing sheets of MISTRO: the frame of column lines and floors as read, then
// for each load case its loads, and from its results the deflected shape and the
// diagrams of the bending moment, the shear and the axial force.
#pragma once
#include "model.h"
#include "sheets/plot_page.h"

namespace mistro {

// The frame with its column labels, floors, fixed base and section types, the
// spans and the storey heights dimensioned.
telai::plot::Sheets frame_pages(const FrameData& frame, const Settings& settings);

// The beam loads, node moments and floor forces of a load case.
telai::plot::Sheets load_pages(const FrameData& frame, const Settings& settings, const LoadCase& load);

// The deflected shape (the floors' displacements and the nodes' rotations) and the
// three diagrams of a load case, from its results as the report printed them.
telai::plot::Sheets result_pages(const FrameData& frame, const Settings& settings, const LoadCase& load,
                                  const Solution& solution, const LoadCaseResults& results);

}  // namespace mistro
