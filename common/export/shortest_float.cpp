#include "export/shortest_float.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace telai {

namespace {

// ⌈10^k · 2^(63 − ⌊log2 10^k⌋)⌉ for k = −31 … 45: 10^k as a 64-bit fraction, rounded up.
constexpr int smallest_power = -31;
constexpr std::uint64_t powers_of_ten[] = {
    0x81CEB32C4B43FCF5, 0xA2425FF75E14FC32, 0xCAD2F7F5359A3B3F, 0xFD87B5F28300CA0E,
    0x9E74D1B791E07E49, 0xC612062576589DDB, 0xF79687AED3EEC552, 0x9ABE14CD44753B53,
    0xC16D9A0095928A28, 0xF1C90080BAF72CB2, 0x971DA05074DA7BEF, 0xBCE5086492111AEB,
    0xEC1E4A7DB69561A6, 0x9392EE8E921D5D08, 0xB877AA3236A4B44A, 0xE69594BEC44DE15C,
    0x901D7CF73AB0ACDA, 0xB424DC35095CD810, 0xE12E13424BB40E14, 0x8CBCCC096F5088CC,
    0xAFEBFF0BCB24AAFF, 0xDBE6FECEBDEDD5BF, 0x89705F4136B4A598, 0xABCC77118461CEFD,
    0xD6BF94D5E57A42BD, 0x8637BD05AF6C69B6, 0xA7C5AC471B478424, 0xD1B71758E219652C,
    0x83126E978D4FDF3C, 0xA3D70A3D70A3D70B, 0xCCCCCCCCCCCCCCCD, 0x8000000000000000,
    0xA000000000000000, 0xC800000000000000, 0xFA00000000000000, 0x9C40000000000000,
    0xC350000000000000, 0xF424000000000000, 0x9896800000000000, 0xBEBC200000000000,
    0xEE6B280000000000, 0x9502F90000000000, 0xBA43B74000000000, 0xE8D4A51000000000,
    0x9184E72A00000000, 0xB5E620F480000000, 0xE35FA931A0000000, 0x8E1BC9BF04000000,
    0xB1A2BC2EC5000000, 0xDE0B6B3A76400000, 0x8AC7230489E80000, 0xAD78EBC5AC620000,
    0xD8D726B7177A8000, 0x878678326EAC9000, 0xA968163F0A57B400, 0xD3C21BCECCEDA100,
    0x84595161401484A0, 0xA56FA5B99019A5C8, 0xCECB8F27F4200F3A, 0x813F3978F8940985,
    0xA18F07D736B90BE6, 0xC9F2C9CD04674EDF, 0xFC6F7C4045812297, 0x9DC5ADA82B70B59E,
    0xC5371912364CE306, 0xF684DF56C3E01BC7, 0x9A130B963A6C115D, 0xC097CE7BC90715B4,
    0xF0BDC21ABB48DB21, 0x96769950B50D88F5, 0xBC143FA4E250EB32, 0xEB194F8E1AE525FE,
    0x92EFD1B8D0CF37BF, 0xB7ABC627050305AE, 0xE596B7B0C643C71A, 0x8F7E32CE7BEA5C70,
    0xB35DBF821AE4F38C,
};

int floor_log10_pow2(int e) { return (e * 1262611) >> 22; }                     // ⌊e·log10 2⌋
int floor_log10_three_quarters_pow2(int e) { return (e * 1262611 - 524031) >> 22; }  // ⌊log10(¾·2^e)⌋
int floor_log2_pow10(int e) { return (e * 1741647) >> 19; }                     // ⌊e·log2 10⌋

// The upper part of g·cp, rounded to odd: whether anything was cut off shows in
// the last bit.
std::uint32_t round_to_odd(std::uint64_t g, std::uint32_t cp) {
    const std::uint64_t low = (g & 0xFFFFFFFFu) * cp;
    const std::uint64_t high = (g >> 32) * cp + (low >> 32);
    const auto upper = static_cast<std::uint32_t>(high >> 32);
    const auto middle = static_cast<std::uint32_t>(high);
    return upper | (middle > 1 ? 1u : 0u);
}

struct Decimal {
    std::uint32_t digits;   // the value is digits · 10^exponent
    int exponent;
};

// The shortest decimal inside the interval of reals that round to the float with
// significand field `fraction` and exponent field `biased` (not zero, finite);
// of two as short, the nearer.
Decimal shortest_decimal(std::uint32_t fraction, std::uint32_t biased) {
    std::uint32_t c;
    int q;
    if (biased != 0) {
        c = (1u << 23) | fraction;
        q = static_cast<int>(biased) - 150;
        // A whole number below 2^24: its digits as they are.
        if (q <= 0 && -q < 24 && (c & ((1u << -q) - 1)) == 0) return {c >> -q, 0};
    } else {
        c = fraction;
        q = -149;
    }
    const bool even = (c % 2) == 0;
    const bool lower_closer = fraction == 0 && biased > 1;   // a power of two: the gap below is half
    const std::uint32_t cbl = 4 * c - 2 + (lower_closer ? 1 : 0);
    const std::uint32_t cb = 4 * c;
    const std::uint32_t cbr = 4 * c + 2;
    const int k = lower_closer ? floor_log10_three_quarters_pow2(q) : floor_log10_pow2(q);
    const int h = q + floor_log2_pow10(-k) + 1;
    const std::uint64_t g = powers_of_ten[-k - smallest_power];
    const std::uint32_t vbl = round_to_odd(g, cbl << h);
    const std::uint32_t vb = round_to_odd(g, cb << h);
    const std::uint32_t vbr = round_to_odd(g, cbr << h);
    const std::uint32_t lower = vbl + (even ? 0 : 1);
    const std::uint32_t upper = vbr - (even ? 0 : 1);
    // The decimals of one digit fewer (sp or sp + 1, times 10) when exactly one of
    // them lies inside; else the nearer of s and s + 1 when exactly one lies inside;
    // else the nearest to the value, ties to even. Selected without branches: at
    // the table limits which case holds is a toss-up from one number to the next.
    const std::uint32_t s = vb / 4;
    const std::uint32_t sp = s / 10;
    const bool up_inside = lower <= 40 * sp;
    const bool wp_inside = 40 * sp + 40 <= upper;
    const bool one_fewer = s >= 10 && up_inside != wp_inside;
    const bool u_inside = lower <= 4 * s;
    const bool w_inside = 4 * s + 4 <= upper;
    const std::uint32_t mid = 4 * s + 2;
    const bool round_up = vb > mid || (vb == mid && (s & 1) != 0);
    const bool up = u_inside != w_inside ? w_inside : round_up;
    const std::uint32_t digits = one_fewer ? sp + (wp_inside ? 1u : 0u) : s + (up ? 1u : 0u);
    return {digits, k + (one_fewer ? 1 : 0)};
}

// The digits of a whole number of up to 20 digits.
char* write_whole(char* at, std::uint64_t n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

using Digits = unsigned __int128;

// The nine decimal digits of n < 10^9, one a byte, the leading one in the lowest
// byte (as they stand in memory), as digit values 0 … 9. The eight lower digits
// are split all at once within one 64-bit word: into two halves of four digits,
// each into two of two, each into two single digits (x/100 as x·10486 >> 20 and
// x/10 as x·103 >> 10, exact in these ranges).
Digits nine_digits(std::uint32_t n) {
    const std::uint32_t high = n / 100000000, low = n % 100000000;
    std::uint64_t x = (low / 10000) | static_cast<std::uint64_t>(low % 10000) << 32;
    const std::uint64_t hundreds = (x * 10486) >> 20 & 0x0000007F0000007Fu;
    x = hundreds | (x - hundreds * 100) << 16;
    const std::uint64_t tens = (x * 103) >> 10 & 0x000F000F000F000Fu;
    x = tens | (x - tens * 10) << 8;
    return high | static_cast<Digits>(x) << 8;
}

int lowest_set_bit(Digits d) {
    const auto low = static_cast<std::uint64_t>(d);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(d >> 64));
}

int highest_set_bit(Digits d) {
    const auto high = static_cast<std::uint64_t>(d >> 64);
    return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<std::uint64_t>(d));
}

void put(char* at, Digits d) { std::memcpy(at, &d, sizeof d); }

constexpr Digits ascii_zeros = static_cast<Digits>(0x3030303030303030u) << 64 | 0x3030303030303030u;

}  // namespace

// The digits are made in registers and stored by copies of a fixed size (the room
// holds what they write beyond the end), so that neither the length of a number
// nor its trailing zeros cost a branch, and no byte stored is read back.
char* write_shortest_float(char* at, float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    const std::uint32_t biased = (bits >> 23) & 0xFFu;
    if (biased == 0xFF) return std::to_chars(at, at + shortest_float_room, v).ptr;
    if (bits >> 31) *at++ = '-';
    if (biased == 0 && fraction == 0) {
        *at++ = '0';
        return at;
    }
    const Decimal d = shortest_decimal(fraction, biased);
    // Digit j of the nine weighs 10^(8 − j): the first and last that are not zero
    // bound the significant digits.
    const Digits nine = nine_digits(d.digits);
    const int first = lowest_set_bit(nine) / 8;
    const int last = highest_set_bit(nine) / 8;
    const int n = last - first + 1;
    const int k = d.exponent + 8 - last;   // the value is those n digits times 10^k
    const Digits digits = (nine >> (8 * first)) + ascii_zeros;
    const int scientific_exponent = k + n - 1;
    const int magnitude = scientific_exponent < 0 ? -scientific_exponent : scientific_exponent;
    const int scientific_length = n + (n > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const int fixed_length = k >= 0 ? n + k : n + k > 0 ? n + 1 : 2 - k;
    if (scientific_length < fixed_length) {   // 1.5e-07
        at[0] = static_cast<char>(digits);
        at[1] = '.';
        put(at + 2, digits >> 8);
        at += n > 1 ? n + 1 : 1;
        *at++ = 'e';
        *at++ = scientific_exponent < 0 ? '-' : '+';
        if (magnitude >= 100) *at++ = static_cast<char>('0' + magnitude / 100);
        *at++ = static_cast<char>('0' + magnitude / 10 % 10);
        *at++ = static_cast<char>('0' + magnitude % 10);
        return at;
    }
    if (k >= 0) {                             // 123000
        // From 2^24 up every float is a whole number, written with all its digits
        // as printf's %f writes it (33554472, not the shorter 33554470).
        const int q = static_cast<int>(biased) - 150;
        if (q > 0) return write_whole(at, static_cast<std::uint64_t>((1u << 23) | fraction) << q);
        put(at, digits);
        std::memcpy(at + n, "00000000", 8);
        return at + n + k;
    }
    const int whole = n + k;
    if (whole > 0) {                          // 106.74989
        put(at, digits);
        at[whole] = '.';
        put(at + whole + 1, digits >> (8 * whole));
        return at + n + 1;
    }
    std::memcpy(at, "0.000000", 8);           // 0.00012
    at += 2 - whole;
    put(at, digits);
    return at + n;
}

}  // namespace telai
