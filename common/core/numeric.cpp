/*
 * The failing ends of the header's inline checks, with the square root and index rounding, which
 * stop through fatal_error too.
 */
#include "core/numeric.h"

#include <cfenv>
#include <climits>

namespace telai {

void store_overflow() { fatal_error("Overflow"); }

void divide_by_zero(ext a) {
    if (a == 0 || std::isnan(a)) fatal_error("Overflow");   // undefined: 0 / 0
    fatal_error("Division by zero");
}

ext root(ext a) {
    if (a < 0) fatal_error("Illegal function call");
    return std::sqrt(a);
}

long to_index(float v) {
    // NaN fails both comparisons, so it needs its own test.
    if (std::isnan(v) || v > static_cast<float>(LONG_MAX / 2) || v < -static_cast<float>(LONG_MAX / 2))
        fatal_error("Overflow");
    // 2.5 gives 2, 3.5 gives 4.
    return static_cast<long>(std::nearbyint(v));   // default rounding: halves to even
}

}  // namespace telai
