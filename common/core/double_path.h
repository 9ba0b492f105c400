// The operations of the arithmetic kernels (KORVEL's band solver, MISTRO's and
// DULIK's relaxations) worked out in double precision where that gives the same
// stored float as the extended expression, store(x(a) + x(b) * x(c)),
// store(x(a) / x(b)) or a sum of several terms, and in extended precision where it
// might not. Double arithmetic keeps the kernels' loops in the vector registers
// instead of the x87 stack, which is the whole of the gain.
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
// double_path_test.cpp checks each operation against the extended expression, on
// random operands, on sums built to land on and beside the midpoints, and on the
// edges of the float range.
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

// The extended expressions the double ones fall back on, kept out of the loops.
[[gnu::cold, gnu::noinline]] inline float store_extended_sum_of_product(float a, float b, float c) {
    return store(x(a) + x(b) * x(c));
}
[[gnu::cold, gnu::noinline]] inline float store_extended_sum(float a, double exact_product) {
    return store(x(a) + static_cast<ext>(exact_product));
}

// store(x(a) + p), bit for bit, for a product p of floats (and small whole numbers)
// exact in double: 2 k phi, 12 K u.
inline float store_sum_of_exact_product(float a, double p) {
    const double sum = static_cast<double>(a) + p;
    if (needs_extended_rounding(sum)) [[unlikely]] return store_extended_sum(a, p);
    return store_double(sum);
}

// store(x(a) + x(b) * x(c)), bit for bit.
inline float store_sum_of_product(float a, float b, float c) {
    const double sum = static_cast<double>(a) + static_cast<double>(b) * static_cast<double>(c);
    if (needs_extended_rounding(sum)) [[unlikely]] return store_extended_sum_of_product(a, b, c);
    return store_double(sum);
}

// True when the processor runs the fused multiply-add in one instruction. A kernel
// that uses it is compiled twice, once with __attribute__((target("fma"))), and
// picks its version with this (a kernel of target_clones would end the program on
// the "Overflow" its stores may raise: its calls are taken not to throw).
inline bool processor_has_fma() { return __builtin_cpu_supports("fma"); }

// store(x(a) + x(b) * x(c)), bit for bit, as one fused multiply-add rounded once to
// a float: where the double sum is no midpoint, the float both paths give is the
// correctly rounded one (the argument above), which is what the fused operation
// gives. Only the fused operation lies on the chain of a running sum; the double
// sum that vouches for it is worked out beside it. For a routine compiled for
// processors with the fused operation (see processor_has_fma); correct in any
// other, through the library's fmaf.
inline float store_fused_sum_of_product(float a, float b, float c) {
    const float fused = __builtin_fmaf(b, c, a);
    const double sum = static_cast<double>(a) + static_cast<double>(b) * static_cast<double>(c);
    if (needs_extended_rounding(sum)) [[unlikely]] return store_extended_sum_of_product(a, b, c);
    if (!std::isfinite(fused)) [[unlikely]] store_overflow();
    return fused;
}

// store(x(a) + x(b) * x(c)), bit for bit, as a step of a running sum: fused in the
// version of a kernel compiled for the fused multiply-add, in double alone in the
// other (where the fused operation would be the library's, slower than both).
template <bool fused>
inline float store_running_sum(float a, float b, float c) {
    if constexpr (fused)
        return store_fused_sum_of_product(a, b, c);
    else
        return store_sum_of_product(a, b, c);
}

// A sum of several roundings worked out in double precision, `value`, beside the
// sum of the magnitudes of its terms: the float the same sum gives in extended
// precision, in `stored`, when the double value vouches for it. False otherwise
// (the value next to a midpoint, a sum that cancels too much, a value outside the
// normal floats or in their last binade, where it may round past the largest):
// the caller then works the sum out in extended precision, which also raises the
// "Overflow" of a sum beyond the floats.
//
// For a sum of n terms, each a stored float, an exact product or a quotient of
// exact values rounded once, the double value is within gamma(n) M of the exact
// one (M the magnitudes, gamma(n) = n u / (1 - n u), u = 2^-53) and the extended
// value within a 2^-11 share of that; with n <= 8 and M itself summed in double,
// E = 2^-49 M bounds the distance of both from the double value. When M <= 2^16 |v|,
// E <= 2^-33 |v| < 2^(e-32) for v in the binade [2^e, 2^(e+1)), that is 2^20 of the
// double's steps there. The 29 bits of v below a float's tell where v lies on the
// float grid, the midpoint at 2^28; when they are more than 2^20 from it, every
// midpoint is farther from v than E (the one below a power of two, at least 2^27
// steps away, too), so the double and the extended value round to the same float.
// One sum in 256 lands that near a midpoint and takes the extended path.
inline bool rounds_within(double value, double magnitudes, float& stored) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t exponent = (bits >> 52) & 0x7ff;
    const std::uint64_t below_float = bits & 0x1fff'ffffu;   // v's place between two floats, in double steps
    // 2^-126 <= |v| < 2^127: a float neither subnormal nor, rounded, infinite.
    const bool normal_float = exponent - (1023 - 126) < 127 + 126;
    const bool clear_of_midpoint = below_float - ((1u << 28) - (1u << 20)) > (1u << 21);
    if (normal_float && clear_of_midpoint && magnitudes <= std::fabs(value) * 0x1p16) [[likely]] {
        stored = static_cast<float>(value);
        return true;
    }
    if (magnitudes == 0) {   // every term zero: both evaluations exact
        stored = static_cast<float>(value);
        return true;
    }
    return false;
}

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
