// The printed forms of a stored number, appended to the characters of a print
// statement: worked out from the float's binary value m 2^e with whole-number
// arithmetic, rounded half away from zero on the exact value. Numbers beyond that
// arithmetic (below about 1E-24, or needing more than 38 digits) take the digit
// strings of decimal_digits.h, which give the same text.
#pragma once
#include <string>

namespace telai {

// Sign position, up to 7 significant digits, one trailing blank (" .5 ", "-12.345 ",
// " 1.234568E+07 ").
void append_free_format(std::string& out, float v);
// Fixed field: `before` positions before the point (the sign among them), exactly
// `decimals` after it; "%" and the number in full when it needs 1 to 4 positions
// more, "%" and the exponent form when it needs more.
void append_fixed(std::string& out, float v, int before, int decimals, bool point);
// Exponent field: `before` positions before the point (one of them the sign),
// `decimals` after it, then "E+nn" or "E-nn".
void append_exponent(std::string& out, float v, int before, int decimals, bool point);

}  // namespace telai
