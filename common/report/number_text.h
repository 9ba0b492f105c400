// The printed forms of a stored number, written into the characters of a print
// statement: worked out from the float's binary value m 2^e with whole-number
// arithmetic, rounded half away from zero on the exact value. Numbers beyond that
// arithmetic (below about 1E-24, or needing more than 38 digits) take the digit
// strings of decimal_digits.h, which give the same text.
//
// Each writes its text from `out` on and returns where the text ends; a field of
// at most 24 positions (the widest a template takes) writes at most
// longest_number_text characters.
#pragma once
#include <cstddef>

namespace telai {

constexpr std::size_t longest_number_text = 48;

// Sign position, up to 7 significant digits, one trailing blank (" .5 ", "-12.345 ",
// " 1.234568E+07 ").
char* write_free_format(char* out, float v);
// Fixed field: `before` positions before the point (the sign among them), exactly
// `decimals` after it; "%" and the number in full when it needs 1 to 4 positions
// more, "%" and the exponent form when it needs more.
char* write_fixed(char* out, float v, int before, int decimals, bool point);
// Exponent field: `before` positions before the point (one of them the sign),
// `decimals` after it, then "E+nn" or "E-nn".
char* write_exponent(char* out, float v, int before, int decimals, bool point);

}  // namespace telai
