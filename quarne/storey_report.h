// The report of one storey: its force and shear, the stiffness figures, then the
// frame shares for the shear along x and for the shear along y.
#pragma once
#include <string>

#include "building.h"
#include "distribution.h"

namespace quarne {

// Labels of the report: "t " / "tm " in technical units, "kN" / "kNm" in SI units.
struct Units {
    std::string force_unit = "t ";
    std::string moment_unit = "tm ";
};
Units units_for(bool si_units);

void print_storey_report(float storey, const Building& b, const StoreyLoad& load, const Shear& q,
                         const StoreyFigures& f, const Units& u);

}  // namespace quarne
