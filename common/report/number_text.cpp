// Printed numbers from whole-number arithmetic on the float's binary value.
//
// A finite float is m 2^e with m below 2^24. Every printed form needs, for some
// power of ten s, the value |v| 10^s rounded half away from zero to a whole
// number: floor(m 2^e 10^s) and whether the rest is a half or more. Both come out
// exactly from 128-bit products, shifts and, for large values, one division.
#include "report/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "report/decimal_digits.h"
#include "report/fixed_field.h"
#include "core/errors.h"

namespace telai {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr u128 all_ones = ~static_cast<u128>(0);

struct PowersOfTen {
    u128 value[39];   // 10^0 .. 10^38, the powers below 2^128
    constexpr PowersOfTen() : value() {
        value[0] = 1;
        for (int i = 1; i < 39; ++i) value[i] = value[i - 1] * 10;
    }
};
constexpr PowersOfTen ten;

// |v| = m 2^e.
struct Binary {
    std::uint32_t m = 0;
    int e = 0;
};

Binary binary_value(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    if (biased == 0) return {fraction, -149};            // zero or subnormal
    return {fraction | 0x800000u, biased - 150};
}

// floor(|v| 10^s) and whether the rest is at least a half; false when the
// product does not fit in 128 bits.
bool scale(Binary b, int s, u128& whole, bool& half) {
    if (b.e < 0 && b.e > -64 && s >= 0 && s <= 12) {   // the usual field: m 10^s below 2^64
        const int k = -b.e;
        const u64 n = static_cast<u64>(b.m) * static_cast<u64>(ten.value[s]);
        const u64 w = n >> k;
        whole = w;
        half = ((n >> (k - 1)) & 1u) != 0;
        return true;
    }
    const u128 m = b.m;
    if (b.e >= 0) {
        const u128 n = m << b.e;                         // a whole number below 2^128
        if (s >= 0) {
            if (s > 38 || n > all_ones / ten.value[s]) return false;
            whole = n * ten.value[s];
            half = false;
            return true;
        }
        const int t = -s;
        if (t > 38) {                                    // n < 2^128 < 10^39 / 2
            whole = 0;
            half = false;
            return true;
        }
        const u128 d = ten.value[t];
        if ((n >> 64) == 0 && (d >> 64) == 0) {
            const u64 n64 = static_cast<u64>(n), d64 = static_cast<u64>(d);
            const u64 rest = n64 % d64;
            whole = n64 / d64;
            half = rest >= d64 - rest;
        } else {
            const u128 rest = n % d;
            whole = n / d;
            half = rest >= d - rest;
        }
        return true;
    }
    const int k = -b.e;                                  // |v| = m / 2^k
    if (s >= 0) {
        if (s > 31) return false;
        const u128 n = m * ten.value[s];                 // below 2^24 10^31 < 2^127
        if (k >= 128) {
            whole = 0;
            half = false;
            return true;
        }
        whole = n >> k;
        const u128 rest = n - (whole << k);
        half = rest >= (static_cast<u128>(1) << (k - 1));
        return true;
    }
    // |v| 10^s = m / (10^t 2^k): below a half once the divisor passes 2^25 > 2m.
    const int t = -s;
    if (t >= 8 || k >= 26) {
        whole = 0;
        half = false;
        return true;
    }
    const u64 d = static_cast<u64>(ten.value[t]) << k;
    const u64 rest = b.m % d;
    whole = b.m / d;
    half = rest >= d - rest;
    return true;
}

// |v| 10^s rounded half away from zero.
bool rounded(Binary b, int s, u128& r) {
    bool half = false;
    if (!scale(b, s, r, half)) return false;
    if (half) ++r;
    return true;
}

int bit_length(std::uint32_t m) { return 32 - __builtin_clz(m); }

// Power of ten of the leading digit of a nonzero |v|: 1 <= floor(|v| 10^-lead) <= 9.
bool leading_power(Binary b, int& lead) {
    const int top_bit = bit_length(b.m) - 1 + b.e;     // 2^top_bit <= |v| < 2^(top_bit + 1)
    int p = (top_bit * 78913) >> 18;                   // floor(top_bit log10 2), near enough
    for (int tries = 0; tries < 4; ++tries) {
        u128 whole = 0;
        bool half = false;
        if (!scale(b, -p, whole, half)) return false;
        if (whole >= 10) ++p;
        else if (whole == 0) --p;
        else {
            lead = p;
            return true;
        }
    }
    return false;
}

using fixed_field::digit_pairs;

// The decimal digits of r, written backwards so that they end at `end`; returns
// where they begin ("0" for zero).
char* digits_before(char* end, u128 r) {
    constexpr u64 group = 10000000000000000000ull;     // 10^19
    while ((r >> 64) != 0) {
        u64 low = static_cast<u64>(r % group);
        r /= group;
        for (int i = 0; i < 19; ++i, low /= 10) *--end = static_cast<char>('0' + low % 10);
    }
    // Two digits a step, in 32-bit arithmetic for the usual field.
    auto pairs_of = [&end](auto& w) {
        while (w >= 100) {
            const auto pair = w % 100;
            w /= 100;
            *--end = digit_pairs[2 * pair + 1];
            *--end = digit_pairs[2 * pair];
        }
    };
    u64 v = static_cast<u64>(r);
    if (v <= 0xFFFFFFFFu) {
        std::uint32_t w = static_cast<std::uint32_t>(v);
        pairs_of(w);
        v = w;
    } else {
        pairs_of(v);
    }
    if (v >= 10) {
        *--end = digit_pairs[2 * v + 1];
        *--end = digit_pairs[2 * v];
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

char* write_power(char* out, int power) {
    *out++ = 'E';
    *out++ = power < 0 ? '-' : '+';
    const int magnitude = power < 0 ? -power : power;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

char* write_chars(char* out, const char* from, int count) {
    for (int i = 0; i < count; ++i) *out++ = from[i];
    return out;
}

char* write_repeated(char* out, char c, int count) {
    for (int i = 0; i < count; ++i) *out++ = c;
    return out;
}

// Powers of ten below 2^64.
struct PowersOfTen64 {
    u64 value[20];
    constexpr PowersOfTen64() : value() {
        value[0] = 1;
        for (int i = 1; i < 20; ++i) value[i] = value[i - 1] * 10;
    }
    constexpr u64 operator[](int i) const { return value[i]; }
};
constexpr PowersOfTen64 ten64;

// A text of the general way, copied to `out`.
char* copy_text(char* out, const std::string& text) { return write_chars(out, text.data(), static_cast<int>(text.size())); }

inline void check_finite(float v) {
    if (!std::isfinite(v)) fatal_error("Overflow");
}

}  // namespace

char* write_free_format(char* out, float v) {
    check_finite(v);
    const Binary b = binary_value(v);
    if (b.m == 0) return write_chars(out, " 0 ", 3);
    int lead = 0;
    u128 r = 0;
    if (!leading_power(b, lead) || !rounded(b, 6 - lead, r)) return copy_text(out, free_format_from_digits(v));
    // Seven significant digits (eight after a carry), trailing zeros dropped.
    u64 digits = static_cast<u64>(r);
    int e = lead - 6;                                  // power of ten of the last digit
    while (digits % 10 == 0) {
        digits /= 10;
        ++e;
    }
    char text[24];
    char* const end = text + sizeof text;
    const char* const d = digits_before(end, digits);
    const int n = static_cast<int>(end - d);

    *out++ = v < 0.0f ? '-' : ' ';
    if (e >= -7 && e <= 7 && n + e <= 7) {
        const int before = n + e;                      // digits before the point
        if (before <= 0) {
            *out++ = '.';
            out = write_repeated(out, '0', -before);
            out = write_chars(out, d, n);
        } else if (before >= n) {
            out = write_chars(out, d, n);
            out = write_repeated(out, '0', before - n);
        } else {
            out = write_chars(out, d, before);
            *out++ = '.';
            out = write_chars(out, d + before, n - before);
        }
    } else {
        *out++ = d[0];
        if (n > 1) {
            *out++ = '.';
            out = write_chars(out, d + 1, n - 1);
        }
        out = write_power(out, n + e - 1);
    }
    *out++ = ' ';
    return out;
}

char* write_exponent(char* out, float v, int before, int decimals, bool point) {
    check_finite(v);
    int lead_digits = before - 1 > 0 ? before - 1 : 0;
    if (lead_digits + decimals == 0) lead_digits = 1;  // always at least one digit
    const int significant = lead_digits + decimals;
    if (significant > 38) return copy_text(out, exponent_from_digits(v, before, decimals, point));
    const Binary b = binary_value(v);
    char text[48];
    char* const end = text + sizeof text;
    char* d = end - significant;
    int power = 0;
    if (b.m == 0) {
        std::memset(d, '0', static_cast<std::size_t>(significant));
    } else {
        int lead = 0;
        u128 r = 0;
        if (!leading_power(b, lead) || !rounded(b, significant - 1 - lead, r))
            return copy_text(out, exponent_from_digits(v, before, decimals, point));
        if (r == ten.value[significant]) {             // 9.99 -> 10.0: one power up
            r = ten.value[significant - 1];
            ++lead;
        }
        d = digits_before(end, r);
        power = lead - (lead_digits - 1);
    }
    *out++ = v < 0.0f ? '-' : ' ';
    out = write_chars(out, d, lead_digits);
    if (point) {
        *out++ = '.';
        out = write_chars(out, d + lead_digits, decimals);
    }
    return write_power(out, power);
}

char* write_fixed_any(char* out, float v, int before, int decimals, bool point) {
    check_finite(v);
    u128 r = 0;                                        // the rounded value times 10^decimals
    if (!rounded(binary_value(v), decimals, r)) return copy_text(out, fixed_from_digits(v, before, decimals, point));
    char text[64];
    char* const end = text + sizeof text;
    char* d = digits_before(end, r);
    while (end - d <= decimals) *--d = '0';            // 0.05 with two decimals: "005"
    const char* const fraction = end - decimals;
    int whole_digits = static_cast<int>(fraction - d);
    if (whole_digits == 1 && d[0] == '0') whole_digits = 0;   // no digit before the point below 1

    const bool negative = v < 0.0f;                    // -0.0 prints as zero
    const int needed = whole_digits + (negative ? 1 : 0);
    const int excess = needed - before;
    if (excess > 4) {
        *out++ = '%';
        return write_exponent(out, v, before, decimals, point);
    }
    bool zero_before_point = false;
    if (excess > 0) {
        *out++ = '%';
    } else {
        int spare = before - needed;
        zero_before_point = whole_digits == 0 && spare >= 1;
        if (zero_before_point) --spare;
        out = write_repeated(out, ' ', spare);
    }
    if (negative) *out++ = '-';
    if (zero_before_point) *out++ = '0';
    out = write_chars(out, fraction - whole_digits, whole_digits);
    if (point) {
        *out++ = '.';
        out = write_chars(out, fraction, decimals);
    }
    return out;
}

FixedLayout fixed_layout(int before, int decimals, bool point) {
    FixedLayout f;
    f.before = before;
    f.decimals = decimals;
    f.point = point;
    f.usual = before >= 1 && decimals <= 7 && before + decimals <= 24;
    if (!f.usual) return f;
    f.scale = ten64[decimals];
    f.fraction_start = 8 - decimals;
    f.window = std::min(before, f.fraction_start);
    f.window_at = before - f.window;
    f.window_shift = 8 * (f.fraction_start - f.window);
    f.fraction_shift = std::min(8 * f.fraction_start, 56);
    f.width = before + (point ? 1 + decimals : 0);
    return f;
}

char* write_fixed(char* out, float v, int before, int decimals, bool point) {
    return write_fixed(out, v, fixed_layout(before, decimals, point));
}

}  // namespace telai
