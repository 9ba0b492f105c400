// The box of the lit pixels of a graphics screen, for the drawing tests.
#pragma once
#include <algorithm>

#include "screen/graphics.h"

namespace telai::testing {

struct LitExtent {
    int first_col = 9999, last_col = -1, first_row = 9999, last_row = -1, count = 0;
};

inline LitExtent lit_extent(const GraphicsScreen& s) {
    LitExtent e;
    for (int r = 0; r < s.height(); ++r)
        for (int c = 0; c < s.width(); ++c)
            if (s.lit(c, r)) {
                e.first_col = std::min(e.first_col, c);
                e.last_col = std::max(e.last_col, c);
                e.first_row = std::min(e.first_row, r);
                e.last_row = std::max(e.last_row, r);
                ++e.count;
            }
    return e;
}

}  // namespace telai::testing
