// The fixed field of a template, its layout worked out once when the template is
// read, and its usual value written inline in the loop that makes a statement.
//
// The usual field fits: its rounded value below 10^8 with at most 7 decimals. The
// positions before the point are a window onto the eight digits of that value
// (leading zeros included), its leading zeros blanks but a "0" before the point,
// the sign before the first digit shown; then the point and the decimals. Each
// piece goes out in one store (the field is at most 24 positions, within the room
// of longest_number_text characters). Worked out without a branch on the value:
// the signs and magnitudes in a table follow no pattern a guess could learn.
// Every other value takes the general way of write_fixed().
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "report/number_text.h"

namespace telai {

struct FixedLayout {
    int before = 0;            // positions before the point, the sign among them
    int decimals = 0;          // positions after it
    bool point = false;
    bool usual = false;        // one position or more before the point, 7 decimals or fewer, 24 positions or fewer
    std::uint64_t scale = 1;   // 10^decimals
    int fraction_start = 8;    // where the decimals begin among the eight digits of the rounded value
    int window = 0;            // the positions before the point among those digits
    int window_at = 0;         // the window's first position in the field (blanks before it)
    int window_shift = 0;      // the shift that brings the window's first digit to the first byte
    int fraction_shift = 56;   // the same for the first decimal (for no decimals, a byte past the field)
    int width = 0;             // the field's positions
};

FixedLayout fixed_layout(int before, int decimals, bool point);

// The fixed field of every value, the overflow marks included.
char* write_fixed_any(char* out, float v, int before, int decimals, bool point);

namespace fixed_field {

static_assert(std::endian::native == std::endian::little, "digits laid out in memory order");

inline constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Bytes 0 .. n - 1 of a 64-bit word.
inline constexpr std::uint64_t first_bytes[9] = {0,
                                                 0xFF,
                                                 0xFFFF,
                                                 0xFFFFFF,
                                                 0xFFFFFFFF,
                                                 0xFFFFFFFFFF,
                                                 0xFFFFFFFFFFFF,
                                                 0xFFFFFFFFFFFFFF,
                                                 0xFFFFFFFFFFFFFFFF};
inline constexpr std::uint64_t eight_blanks = 0x2020202020202020ull;
inline constexpr std::uint64_t eight_zeros = 0x3030303030303030ull;
inline constexpr char blanks[] = "                        ";   // 24

// The eight digits of x below 10^8, leading zeros included, as the bytes of a
// 64-bit word: byte i (the i-th in memory on this little-endian machine) holds the
// i-th digit from the left, as a number from 0 to 9. Four pairs from the table of
// pairs, put together in a register, so that a field is then written with whole
// stores, never read back from single bytes.
inline std::uint64_t eight_digits(std::uint32_t x) {
    const std::uint32_t high = x / 10000, low = x % 10000;
    std::uint16_t pairs[4];   // the four pairs of digits, from the left
    std::memcpy(&pairs[0], digit_pairs + 2 * (high / 100), 2);
    std::memcpy(&pairs[1], digit_pairs + 2 * (high % 100), 2);
    std::memcpy(&pairs[2], digit_pairs + 2 * (low / 100), 2);
    std::memcpy(&pairs[3], digit_pairs + 2 * (low % 100), 2);
    const std::uint64_t bytes = pairs[0] | static_cast<std::uint64_t>(pairs[1]) << 16 |
                                static_cast<std::uint64_t>(pairs[2]) << 32 | static_cast<std::uint64_t>(pairs[3]) << 48;
    return bytes - eight_zeros;
}

// The leading zeros among those eight digits (8 for zero).
inline int leading_zero_digits(std::uint64_t digits) { return digits == 0 ? 8 : __builtin_ctzll(digits) / 8; }

}  // namespace fixed_field

// The field of `v` from `out` on; returns where it ends.
inline char* write_fixed(char* out, float v, const FixedLayout& f) {
    using namespace fixed_field;
    using u64 = std::uint64_t;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
    // |v| = m / 2^k, a whole m below 2^24 and k from 1 to 63 (zero with m = 0);
    // an infinity or a NaN, a value from 2^23 up or below 2^-40 takes the general way.
    const u64 m = magnitude == 0 ? 0 : (magnitude & 0x7FFFFFu) | 0x800000u;
    const int k = magnitude == 0 ? 1 : 150 - static_cast<int>(magnitude >> 23);
    if (k < 1 || k > 63 || !f.usual) return write_fixed_any(out, v, f.before, f.decimals, f.point);
    const u64 n = m * f.scale;
    const u64 r = (n >> k) + ((n >> (k - 1)) & 1u);    // |v| 10^decimals, the first bit dropped a half or more
    if (r >= 100000000) return write_fixed_any(out, v, f.before, f.decimals, f.point);
    const u64 values = eight_digits(static_cast<std::uint32_t>(r));
    const int negative = static_cast<int>(bits >> 31) & (magnitude != 0);   // -0.0 prints as zero
    const int whole_digits = std::max(f.fraction_start - leading_zero_digits(values), 0);   // none below 1
    const int needed = whole_digits + negative;
    if (needed > f.before) return write_fixed_any(out, v, f.before, f.decimals, f.point);   // "%" marks
    const int zero_before_point = (whole_digits == 0) & (needed < f.before);
    const int shown = whole_digits + zero_before_point;   // digits before the point

    const u64 digits = values | eight_zeros;           // '0' + each digit
    const u64 leading = first_bytes[f.window - shown];
    const int sign_at = f.window - shown - 1;          // in the window, or just before it
    const u64 sign = sign_at >= 0 ? static_cast<u64>(negative * ('-' - ' ')) << (8 * sign_at) : 0;
    const u64 whole = (((digits >> f.window_shift) & ~leading) | (eight_blanks & leading)) + sign;
    std::memcpy(out, blanks, 24);                      // positions before the window
    std::memcpy(out + f.window_at, &whole, 8);
    if (sign_at < 0 && negative) out[f.window_at - 1] = '-';
    if (!f.point) return out + f.before;
    out[f.before] = '.';
    const u64 fraction = digits >> f.fraction_shift;
    std::memcpy(out + f.before + 1, &fraction, 8);
    return out + f.width;
}

}  // namespace telai
