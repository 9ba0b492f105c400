// The exact decimal value of a float as a digit string, and the texts of the
// printed number forms made from it by rounding that string half away from zero.
// This is the general way, good for every float; the printer takes it for the
// numbers too large or too small for its integer arithmetic (number_text.h).
#pragma once
#include <string>

namespace telai {

// Exact decimal value of a float: digits (no leading zeros, "0" for zero) and the
// power of ten of the last digit, so value = digits * 10^exp10.
struct ExactDecimal {
    bool negative = false;
    std::string digits;
    int exp10 = 0;
};
ExactDecimal exact_decimal(float v);

// The free-format text of a number: sign position, up to 7 significant digits,
// one trailing blank.
std::string free_format_from_digits(float v);
// Fixed field: k positions before the point (the sign among them), m decimals.
std::string fixed_from_digits(float v, int before, int decimals, bool point);
// Exponent field: k positions before the point (one of them the sign), m decimals.
std::string exponent_from_digits(float v, int before, int decimals, bool point);

}  // namespace telai
