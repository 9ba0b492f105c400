#include "drawing.h"

namespace korvel {

// Placeholder until the graphics screen is in place: nothing is drawn.
void draw_frame(const telai::Table<float>&, const telai::Table<float>&, long,
                const telai::Table<long>&, const telai::Table<long>&, long) {}

}  // namespace korvel
