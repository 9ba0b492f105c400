// The drawing sheets of KORVEL: the frame as read, then for each load condition
// its loads, and from its results the deflected shape and the diagrams of the
// bending moment, the shear and the axial force.
#pragma once
#include "model.h"
#include "sheets/plot_page.h"

namespace korvel {

// The frame with its node and member numbers, supports, inextensible beams and
// section types.
telai::plot::Sheets frame_pages(const Frame& frame, const Settings& settings);

// The loads of a condition as read (before the results turn the nodal loads into
// the actions on the supports).
telai::plot::Sheets load_pages(const Frame& frame, const Settings& settings, long condition, const Loads& loads);

// The deflected shape and the three diagrams of a condition, from its results as
// the report prints them; the member loads as read draw the moment's parabolas.
telai::plot::Sheets result_pages(const Frame& frame, const Settings& settings, const Loads& loads,
                                  const ConditionResults& results);

}  // namespace korvel
