#include "building.h"

namespace dulik {

Settings& settings() {
    static Settings s;
    return s;
}

// The tolerance is a moment or a force in the units of the run.
void set_unit_system(bool si_units) {
    settings().si_units = si_units;
    settings().tolerance = si_units ? 0.005f : 0.0005f;
}

std::string frame_label(const Building& b, long t) {
    std::string label = " " + std::to_string(b.position(t)) + (b.is_x_frame(t) ? " x" : " y");
    if (label.size() > 4) label.erase(0, 1);
    return label;
}

}  // namespace dulik
