// The two operations of the band solver, a + b c and a / b on stored floats, worked
// out in double precision where that gives the same stored float as the extended
// expression store(x(a) + x(b) * x(c)) and store(x(a) / x(b)), and in extended
// precision where it might not. Double arithmetic keeps the kernels' loops in the
// vector registers instead of the x87 stack, which is the whole of the gain.
//
// Why the bits agree. Write F for the floats (with the subnormals, and with 2^128
// as the value past the largest one, since that is how an overflow rounds) and M for
// the midpoints between neighbouring floats. Every midpoint has at most 25
// significant bits, so it is a double and an extended number alike.
//
// a + b c: the product of two floats has at most 48 significant bits, exact in
// double as in extended, so each path rounds the exact sum S once, to 53 or to 64
// bits (d and e), then once more, to a float. Let d not be a midpoint. S is not one
// either (a midpoint is a double, so it would round to itself), so S lies strictly
// between two neighbouring midpoints; rounding is monotone and leaves them where
// they are, so d and e lie between them too, and d strictly. If e were one of the
// two, S would lie in the interval of values that round to that midpoint at 64
// bits, which is inside the interval that rounds to it at 53 bits (the doubles are
// among the extended numbers), and d would be that midpoint. So d and e are both
// strictly between the same two midpoints: both round to the one float there. When
// d is a midpoint, the second rounding of the two paths may differ (a tail of S
// below the 53rd bit but above the 64th breaks the tie only at 64 bits), and the
// sum is worked out again in extended precision. A sum in the subnormal floats
// takes the extended path too, rather than a midpoint test of its own.
//
// a / b: for the four operations, rounding first to q bits and then to p bits gives
// the correctly rounded p-bit result whenever q >= 2p + 2 (the quotient of two
// p-bit numbers that is not a midpoint keeps a distance from every midpoint that
// the first rounding cannot cross). For floats p = 24, and both 53 and 64 are at
// least 50: both paths give the correctly rounded quotient, the same float. The
// quotient of two floats neither overflows nor underflows as a double.
//
// double_path_test.cpp checks both against the extended expressions, on random
// operands, on sums built to land on and beside the midpoints, and on the edges of
// the float range.
#pragma once
#include <bit>
#include <cstdint>

#include "core/numeric.h"

namespace telai {

// True when the double sum may round to another float than the extended one: it is
// a midpoint between two normal floats (its 29 bits below a float's are 1 then 28
// zeros), or it is a nonzero value below the smallest normal float.
inline bool needs_extended_rounding(double sum) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(sum);
    const std::uint64_t magnitude = bits & 0x7fff'ffff'ffff'ffffu;
    constexpr std::uint64_t smallest_normal_float = 0x3810'0000'0000'0000u;   // 2^-126 as a double
    const bool midpoint = (bits & 0x1fff'ffffu) == 0x1000'0000u;
    const bool subnormal = magnitude != 0 && magnitude < smallest_normal_float;
    return midpoint || subnormal;
}

// A double rounded to a stored float; an infinite or undefined result is "Overflow".
inline float store_double(double v) {
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) [[unlikely]] store_overflow();
    return f;
}

// store(x(a) + p), bit for bit, for a product p of floats (and small whole numbers)
// exact in double: 2 k phi, 12 K u.
inline float store_sum_of_exact_product(float a, double p) {
    const double sum = static_cast<double>(a) + p;
    if (needs_extended_rounding(sum)) [[unlikely]] return store(x(a) + static_cast<ext>(p));
    return store_double(sum);
}

// store(x(a) + x(b) * x(c)), bit for bit.
inline float store_sum_of_product(float a, float b, float c) {
    const double sum = static_cast<double>(a) + static_cast<double>(b) * static_cast<double>(c);
    if (needs_extended_rounding(sum)) [[unlikely]] return store(x(a) + x(b) * x(c));
    return store_double(sum);
}

// store(x(a) + x(b) * x(c)), bit for bit, as one fused multiply-add rounded once to
// a float: where the double sum is no midpoint, the float both paths give is the
// correctly rounded one (the argument above), which is what the fused operation
// gives. Only the fused operation lies on the chain of a running sum; the double
// sum that vouches for it is worked out beside it. Fast in a routine compiled for
// processors with the fused operation (target_clones("fma", "default")), correct
// in any other.
inline float store_fused_sum_of_product(float a, float b, float c) {
    const float fused = __builtin_fmaf(b, c, a);
    const double sum = static_cast<double>(a) + static_cast<double>(b) * static_cast<double>(c);
    if (needs_extended_rounding(sum)) [[unlikely]] return store(x(a) + x(b) * x(c));
    if (!std::isfinite(fused)) [[unlikely]] store_overflow();
    return fused;
}

// An expression of several roundings worked out in double precision, `value`, with
// a bound `error` on its distance from the exact value that also covers the
// extended evaluation's distance from it: the float both evaluations round to,
// when every number within `error` of `value` rounds to the same float, in
// `stored`. False otherwise (the value near a midpoint, below the normal floats or
// beyond the largest one): the caller then works the expression out in extended
// precision.
//
// For a sum of n terms, each a stored float, an exact product or one quotient of
// exact values rounded once, the double evaluation is within gamma(n) times the sum
// of the magnitudes of the terms (gamma(n) = n u / (1 - n u), u = 2^-53), and the
// extended one within a 2^-11 share of that; with n <= 8, 2^-49 (16 u) times the
// magnitudes, themselves summed in double, bounds both.
inline bool rounds_within(double value, double error, float& stored) {
    const float f = static_cast<float>(value);
    const std::uint32_t magnitude = std::bit_cast<std::uint32_t>(f) & 0x7fff'ffffu;
    if (error == 0 && magnitude == 0) {   // every term zero: both evaluations are exact
        stored = f;
        return true;
    }
    if (magnitude < 0x0080'0000u || magnitude >= 0x7f80'0000u) return false;
    // Half the step to the neighbouring float on the side of the value; below a
    // power of two the step is half as long.
    const double distance = std::fabs(value - static_cast<double>(f));   // exact: value and f are that close
    double half_step = static_cast<double>(std::bit_cast<float>(magnitude & 0x7f80'0000u)) * 0x1p-24;
    if ((magnitude & 0x007f'ffffu) == 0 && std::fabs(value) < std::fabs(static_cast<double>(f))) half_step *= 0.5;
    if (!(distance + error < half_step)) return false;
    stored = f;
    return true;
}

// Bound on the rounding error of a double sum of at most 8 terms whose magnitudes
// add up to `magnitudes` (see rounds_within).
inline double sum_error_bound(double magnitudes) { return 0x1p-49 * magnitudes; }

// |v| < t, for v = a - p with a a float, p a product exact in double and t a float:
// the same answer as fabs(x(a) - x(p)) < x(t) in extended precision. The double
// difference tells, unless it lands on t itself (rounding is monotone and keeps t
// where it is; a difference that rounds to t at 64 bits rounds to t at 53 bits too).
inline bool below_tolerance(float a, double p, float t) {
    const double v = std::fabs(static_cast<double>(a) - p);
    if (v == static_cast<double>(t)) [[unlikely]] return std::fabs(x(a) - static_cast<ext>(p)) < x(t);
    return v < static_cast<double>(t);
}

// |v| > t, as below_tolerance.
inline bool beyond_tolerance(float a, double p, float t) {
    const double v = std::fabs(static_cast<double>(a) - p);
    if (v == static_cast<double>(t)) [[unlikely]] return std::fabs(x(a) - static_cast<ext>(p)) > x(t);
    return v > static_cast<double>(t);
}

// store(x(a) / (x(b) * m)) for a nonzero b and m a power of two (s / 4k): the
// quotient of two 24-bit numbers, as below, in single precision itself when b m is
// a float.
inline float store_quotient_by_scaled(float a, float b, float m) {
    const float divisor = b * m;
    if (std::isfinite(divisor)) [[likely]] {
        const float q = a / divisor;
        if (!std::isfinite(q)) [[unlikely]] store_overflow();
        return q;
    }
    return store_double(static_cast<double>(a) / (static_cast<double>(b) * m));
}

// store(x(a) / x(b)) for b != 0, bit for bit: the quotient rounded once to a float
// is the correctly rounded one on both paths.
inline float store_quotient(float a, float b) {
    return store_double(static_cast<double>(a) / static_cast<double>(b));
}

}  // namespace telai
