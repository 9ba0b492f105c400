// The chain's double-precision figures as texts: in the fixed layout of a report
// and as the shortest decimal of a document.
#pragma once
#include <string>

namespace catena {

// A height or a weight of the chain, a float, as the decimal its file writes (the
// building file's 3.2, DURAZ's data file's 171): 3.2 and not 3.2000000477 enters
// the double figures, so that storeys of 4 + 12 x 3 m make H = 40 m.
double decimal_value(float v);

// `v` with `decimals` after the point, rounded half away from zero on the exact
// value of the double, as the reports round their floats ("0.125" to 2: "0.13").
// A value that rounds to zero has no sign.
std::string fixed(double v, int decimals);

// The shortest decimal that reads back to the same double ("0.25", "1e-05").
std::string shortest(double v);

// Two bounds told apart: the decimals (from `decimals` up to 6) at which `a` and
// `b` no longer print the same, so that "T1 = 1.172 s > 2.5·TC = 1.171 s" never
// reads "1.17 s > 1.17 s".
int decimals_apart(double a, double b, int decimals);

}  // namespace catena
