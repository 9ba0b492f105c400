// Exact decimal digits of a float and the printed number forms rounded from them.
//
// Every number is written from the exact decimal value of its float, rounded half
// away from zero on the digit string; the C library never rounds a printed number
// (it would round exact ties to even: 2.5 as 2, 0.125 as 0.12).
#include "report/decimal_digits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/errors.h"

namespace telai {

namespace {

// Multiply a decimal digit string (most significant first) by a factor below 2^31.
void multiply(std::string& digits, std::int64_t factor) {
    std::int64_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        std::int64_t d = (*it - '0') * factor + carry;
        *it = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    std::string head;
    for (; carry > 0; carry /= 10) head.insert(head.begin(), static_cast<char>('0' + carry % 10));
    digits.insert(0, head);
}

// Multiply by base^count, in steps of base^step (each step below 2^31), so that a
// number with a large power of two costs a few passes over its digits.
void multiply_power(std::string& digits, int base, int step, int count) {
    std::int64_t chunk = 1;
    for (int i = 0; i < step; ++i) chunk *= base;
    for (; count >= step; count -= step) multiply(digits, chunk);
    std::int64_t rest = 1;
    for (int i = 0; i < count; ++i) rest *= base;
    if (rest > 1) multiply(digits, rest);
}

// A value rounded to a whole multiple of 10^exp10: `digits` is that multiple
// ("0" for zero, no leading zeros otherwise).
struct Rounded {
    std::string digits;
    int exp10 = 0;
};

// Round |value| half away from zero to a multiple of 10^q. The first dropped digit
// decides: 5 or more (a tie included) carries into the kept digits.
Rounded round_at(const ExactDecimal& value, int q) {
    Rounded r;
    r.exp10 = q;
    if (value.digits == "0") {
        r.digits = "0";
        return r;
    }
    const int len = static_cast<int>(value.digits.size());
    if (value.exp10 >= q) {                      // already a multiple: append zeros
        r.digits = value.digits + std::string(static_cast<std::size_t>(value.exp10 - q), '0');
        return r;
    }
    const int drop = q - value.exp10;            // digits below 10^q
    if (drop > len) {                            // below a tenth of 10^q
        r.digits = "0";
        return r;
    }
    std::string kept = value.digits.substr(0, static_cast<std::size_t>(len - drop));
    const bool carry = value.digits[static_cast<std::size_t>(len - drop)] >= '5';
    if (kept.empty()) kept = "0";
    if (carry) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<std::size_t>(i)];
    }
    const auto first = kept.find_first_not_of('0');
    r.digits = first == std::string::npos ? "0" : kept.substr(first);
    return r;
}

// Power of ten of the leading digit of a non-zero value.
int leading_power(const ExactDecimal& value) {
    return value.exp10 + static_cast<int>(value.digits.size()) - 1;
}

// The value rounded to `significant` digits: exactly that many digits (a carry
// such as 9.99 -> 10.0 moves the leading power up) and the power of the first.
struct Significant {
    std::string digits;
    int lead = 0;
};

Significant round_significant(const ExactDecimal& value, int significant) {
    Significant s;
    if (value.digits == "0") {
        s.digits = std::string(static_cast<std::size_t>(significant), '0');
        s.lead = 0;
        return s;
    }
    s.lead = leading_power(value);
    Rounded r = round_at(value, s.lead - significant + 1);
    if (static_cast<int>(r.digits.size()) > significant) {  // carry into a new digit
        ++s.lead;
        r.digits.resize(static_cast<std::size_t>(significant));
    }
    s.digits = r.digits;
    return s;
}

std::string power_text(int power) {
    std::string t = std::to_string(power < 0 ? -power : power);
    if (t.size() < 2) t.insert(t.begin(), '0');
    return std::string(power < 0 ? "E-" : "E+") + t;
}

bool is_negative(float v) { return v < 0.0f; }  // -0.0 prints as zero

}  // namespace

// ---------------------------------------------------------------------------
// Number fields of a template

// Exponent form with k positions before the point (one of them the sign),
// m decimals and the point when the field has one.
std::string exponent_from_digits(float v, int before, int decimals, bool point) {
    int lead_digits = std::max(before - 1, 0);
    if (lead_digits + decimals == 0) lead_digits = 1;  // always at least one digit
    const ExactDecimal exact = exact_decimal(v);
    const Significant s = round_significant(exact, lead_digits + decimals);
    const int power = exact.digits == "0" ? 0 : s.lead - (lead_digits - 1);
    std::string t = is_negative(v) ? "-" : " ";
    t += s.digits.substr(0, static_cast<std::size_t>(lead_digits));
    if (point) t += "." + s.digits.substr(static_cast<std::size_t>(lead_digits));
    t += power_text(power);
    return t;
}

// Fixed form: right-aligned in k positions before the point, exactly m decimals;
// "%" and the number in full when it needs 1 to 4 positions more, "%" and the
// exponent form when it needs more than that.
std::string fixed_from_digits(float v, int before, int decimals, bool point) {
    const bool negative = is_negative(v);
    const Rounded r = round_at(exact_decimal(v), -decimals);
    std::string digits = r.digits;              // the rounded value times 10^m
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(digits.begin(), static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(whole.size());
    if (whole == "0") whole.clear();            // P = 0 below 1
    const int whole_digits = static_cast<int>(whole.size());

    const int needed = whole_digits + (negative ? 1 : 0);
    const int excess = needed - before;
    const std::string sign = negative ? "-" : "";
    const std::string tail = point ? "." + fraction : "";
    if (excess > 4) return "%" + exponent_from_digits(v, before, decimals, point);
    if (excess > 0) return "%" + sign + whole + tail;

    int spare = before - needed;
    if (whole_digits == 0 && spare >= 1) {      // a "0" before the point
        whole = "0";
        --spare;
    }
    return std::string(static_cast<std::size_t>(spare), ' ') + sign + whole + tail;
}

ExactDecimal exact_decimal(float v) {
    if (!std::isfinite(v)) fatal_error("Overflow");
    ExactDecimal e;
    e.negative = v < 0.0f;  // a zero is never negative, whatever its sign bit
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    std::uint32_t mantissa = bits & 0x7FFFFFu;
    int power2 = 0;                               // value = mantissa * 2^power2
    if (biased == 0) {
        power2 = -149;                            // subnormal
    } else {
        mantissa |= 0x800000u;
        power2 = biased - 150;
    }
    if (mantissa == 0) {
        e.digits = "0";
        return e;
    }
    while ((mantissa & 1u) == 0) { mantissa >>= 1; ++power2; }
    if (power2 >= -44 && power2 <= 100) {
        // The common case: m * 2^p, or m * 5^n * 10^-n with n <= 44, fits in 128 bits.
        unsigned __int128 exact = mantissa;
        if (power2 >= 0) {
            exact <<= power2;
        } else {
            for (int i = 0; i < -power2; ++i) exact *= 5u;
            e.exp10 = power2;
        }
        // Written out 19 digits at a time: one 128-bit division per group.
        constexpr std::uint64_t group = 10000000000000000000ull;   // 10^19
        char text[48];
        int n = sizeof text;
        while (exact >= group) {
            std::uint64_t low = static_cast<std::uint64_t>(exact % group);
            exact /= group;
            for (int i = 0; i < 19; ++i, low /= 10) text[--n] = static_cast<char>('0' + low % 10);
        }
        for (std::uint64_t high = static_cast<std::uint64_t>(exact); high > 0; high /= 10)
            text[--n] = static_cast<char>('0' + high % 10);
        e.digits.assign(text + n, text + sizeof text);
    } else if (power2 >= 0) {
        e.digits = std::to_string(mantissa);
        multiply_power(e.digits, 2, 30, power2);
    } else {
        // m * 2^-n = m * 5^n * 10^-n: exact, and its last digit is not zero (m is odd).
        e.digits = std::to_string(mantissa);
        multiply_power(e.digits, 5, 13, -power2);
        e.exp10 = power2;
    }
    while (e.digits.size() > 1 && e.digits.back() == '0') {
        e.digits.pop_back();
        ++e.exp10;
    }
    return e;
}

std::string free_format_from_digits(float v) {
    const std::string sign = is_negative(v) ? "-" : " ";
    const ExactDecimal exact = exact_decimal(v);
    if (exact.digits == "0") return " 0 ";
    Rounded r = round_at(exact, leading_power(exact) - 6);  // 7 significant digits
    while (r.digits.size() > 1 && r.digits.back() == '0') {  // trailing zeros dropped
        r.digits.pop_back();
        ++r.exp10;
    }
    const std::string& d = r.digits;
    const int n = static_cast<int>(d.size());
    const int e = r.exp10;
    std::string body;
    if (e >= -7 && e <= 7 && n + e <= 7) {
        const int before = n + e;
        if (before <= 0) {
            body = "." + std::string(static_cast<std::size_t>(-before), '0') + d;
        } else if (before >= n) {
            body = d + std::string(static_cast<std::size_t>(before - n), '0');
        } else {
            body = d.substr(0, static_cast<std::size_t>(before)) + "." +
                   d.substr(static_cast<std::size_t>(before));
        }
    } else {
        body = d.substr(0, 1);
        if (n > 1) body += "." + d.substr(1);
        body += power_text(n + e - 1);
    }
    return sign + body + " ";
}

}  // namespace telai
