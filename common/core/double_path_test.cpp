#include "core/double_path.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

using telai::ext;
using telai::x;

// What a stored operation gave: the float's bits, or the fatal error "Overflow".
struct Outcome {
    bool overflow = false;
    std::uint32_t bits = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome outcome_of(const std::function<float()>& operation) {
    try {
        return {false, std::bit_cast<std::uint32_t>(operation())};
    } catch (const telai::FatalError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
        return {true, 0};
    }
}

// The extended expressions, held in memory as extended numbers before they are
// stored, so that the compiler cannot work them out otherwise.
Outcome extended_sum(float a, float b, float c) {
    return outcome_of([=] {
        volatile ext sum = x(a) + x(b) * x(c);
        return telai::store(sum);
    });
}
Outcome extended_quotient(float a, float b) {
    return outcome_of([=] {
        volatile ext quotient = x(a) / x(b);
        return telai::store(quotient);
    });
}

// The fused path as a routine compiled for the fused operation runs it, and as any
// other processor runs it (through the library's fmaf).
__attribute__((target("fma"))) float fused_in_hardware(float a, float b, float c) {
    return telai::store_fused_sum_of_product(a, b, c);
}
float fused_in_library(float a, float b, float c) { return telai::store_fused_sum_of_product(a, b, c); }
const bool has_fma = __builtin_cpu_supports("fma");

// Counts the sums on which the plain double rounding, with no midpoint test, gives
// another float than the extended path: the cases the test must see for it to show
// anything.
struct Tally {
    long sums = 0, plain_double_differs = 0;
};

void expect_sum_as_extended(float a, float b, float c, Tally& tally) {
    const Outcome reference = extended_sum(a, b, c);
    ASSERT_EQ(outcome_of([=] { return telai::store_sum_of_product(a, b, c); }), reference)
        << a << " + " << b << " * " << c;
    ASSERT_EQ(outcome_of([=] { return fused_in_library(a, b, c); }), reference) << a << " + " << b << " * " << c;
    if (has_fma) {
        ASSERT_EQ(outcome_of([=] { return fused_in_hardware(a, b, c); }), reference)
            << a << " + " << b << " * " << c;
    }
    const double plain = static_cast<double>(a) + static_cast<double>(b) * static_cast<double>(c);
    tally.sums += 1;
    if (!reference.overflow && std::bit_cast<std::uint32_t>(static_cast<float>(plain)) != reference.bits)
        tally.plain_double_differs += 1;
}

float random_float(std::mt19937& gen, int lowest_exponent, int highest_exponent) {
    std::uniform_int_distribution<int> exponent(lowest_exponent, highest_exponent);
    std::uniform_int_distribution<std::uint32_t> mantissa(0, (1u << 23) - 1);
    const float v = std::ldexp(1.0f + static_cast<float>(mantissa(gen)) * 0x1p-23f, exponent(gen));
    return gen() & 1 ? -v : v;
}

TEST(DoublePath, SumOfProductAsExtendedOnRandomOperands) {
    std::mt19937 gen(11);
    Tally tally;
    // Stiffness-like magnitudes, then the whole float range (overflow and
    // subnormal sums included).
    for (int i = 0; i < 2'000'000; ++i)
        expect_sum_as_extended(random_float(gen, -20, 20), random_float(gen, -20, 20), random_float(gen, -20, 20),
                               tally);
    for (int i = 0; i < 2'000'000; ++i)
        expect_sum_as_extended(random_float(gen, -149, 127), random_float(gen, -100, 100),
                               random_float(gen, -100, 100), tally);
}

// For every float a in [1, 2), a product that puts a + b c next to the midpoint
// between a and the float above it, by a tail k^2 2^-70 below or above it:
// b = 1 + k 2^-23 and c = 2^-24 (1 - k 2^-23) give b c = 2^-24 - k^2 2^-70, added
// to a, or subtracted from the float above a. Tails below 2^-53 are lost by the
// double sum and kept by the extended one: the sums on which the two roundings part.
TEST(DoublePath, SumOfProductAsExtendedNextToEveryMidpointOfABinade) {
    std::mt19937 gen(5);
    std::uniform_int_distribution<int> k_bits(0, 22), scale(-20, 20);
    Tally tally;
    for (std::uint32_t m = 0; m < (1u << 23); ++m) {
        const float a = 1.0f + static_cast<float>(m) * 0x1p-23f;
        const int bits = k_bits(gen);
        const std::uint32_t k = (1u << bits) + (gen() & ((1u << bits) - 1));
        const int s = scale(gen);
        const float b = std::ldexp(1.0f + static_cast<float>(k) * 0x1p-23f, s);
        const float c = std::ldexp(0x1p-24f - static_cast<float>(k) * 0x1p-47f, -s);
        if (gen() & 1)
            expect_sum_as_extended(a, b, c, tally);
        else
            expect_sum_as_extended(std::nextafter(a, 2.0f), -b, c, tally);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(tally.plain_double_differs, 1000) << "too few sums where the test tells the paths apart";
}

TEST(DoublePath, SumOfProductAsExtendedAtTheEdgesOfTheRange) {
    Tally tally;
    const float max = FLT_MAX, min_normal = FLT_MIN, min_sub = 0x1p-149f;
    const struct { float a, b, c; } cases[] = {
        {max, 1.0f, 0x1p103f},           // past the largest float by half a step: Overflow
        {max, 1.0f, 0x1p102f},           // a quarter of a step: stays
        {max, -1.0f, -0x1p103f},
        {-max, 0x1p52f, -0x1p51f},
        {0.0f, 0x1p-75f, 0x1p-75f},      // the product is half the smallest subnormal
        {0.0f, 0x1.8p-75f, 0x1p-75f},
        {min_normal, -1.0f, min_sub},    // just below the normals
        {min_sub, 1.0f, -min_sub},       // to +0
        {-0.0f, 0.0f, -1.0f},            // -0 + -0
        {-0.0f, 1.0f, 0.0f},             // -0 + 0
        {1.0f, 1.0f, -1.0f},
        {1.0f, 0x1p-12f, 0x1p-12f},      // exactly halfway above 1: ties to even
        {1.0f, 0x1.000002p-12f, 0x1p-12f},
        {3.0f, 0x1p-12f, 0x1p-11f},
    };
    for (const auto& t : cases) expect_sum_as_extended(t.a, t.b, t.c, tally);
}

TEST(DoublePath, QuotientAsExtendedForEveryNumeratorOfABinade) {
    const float divisors[] = {3.0f, 7.0f, 1.5f, 0x1.fffffep0f, 0x1.000002p0f, -1.1f, 0.3f, 123456.7f};
    for (const float d : divisors)
        for (std::uint32_t m = 0; m < (1u << 23); ++m) {
            const float a = 1.0f + static_cast<float>(m) * 0x1p-23f;
            ASSERT_EQ(outcome_of([=] { return telai::store_quotient(a, d); }), extended_quotient(a, d))
                << a << " / " << d;
        }
}

TEST(DoublePath, QuotientAsExtendedOnRandomOperands) {
    std::mt19937 gen(17);
    for (int i = 0; i < 2'000'000; ++i) {
        const float a = random_float(gen, -149, 127), b = random_float(gen, -149, 127);
        ASSERT_EQ(outcome_of([=] { return telai::store_quotient(a, b); }), extended_quotient(a, b))
            << a << " / " << b;
    }
}

// A sum of the shape of a node equation: a stored float, then terms each an exact
// product (2 k phi) or a quotient (6 k d / h) of floats, added in order; in extended
// precision rounded once to a float, in double with the bound on its error.
struct Term {
    float k, d, h;   // the term k d / h; h = 1 for an exact product
};

float extended_node_sum(float start, const std::vector<Term>& terms) {
    volatile ext s = x(start);
    for (const Term& t : terms) s = s + x(t.k) * x(t.d) / x(t.h);
    return telai::store(s);
}

bool double_node_sum(float start, const std::vector<Term>& terms, float& stored, double& plain) {
    double s = start, magnitudes = std::fabs(plain = start);
    for (const Term& t : terms) {
        const double term = static_cast<double>(t.k) * t.d / t.h;
        s += term;
        magnitudes += std::fabs(term);
    }
    plain = s;
    return telai::rounds_within(s, magnitudes, stored);
}

// Sums of up to eight terms built to end next to a midpoint: a float a, half its
// step as a term, now and then a large quotient and its opposite, then terms far
// smaller (quotients and products whose magnitude is 2^-30 to 2^-70 of a), which
// the double sum may lose and the extended one keep.
// Wherever the bound vouches for the double sum, its float is the extended one; the
// plain double rounding differs on some of these sums, and the test turns away
// about one ordinary sum in 256.
TEST(DoublePath, SumsOfSeveralTermsAsExtendedWhereverTheBoundVouches) {
    std::mt19937 gen(23);
    std::uniform_int_distribution<int> small(-70, -30), count(1, 4);
    long vouched = 0, turned_away = 0, plain_differs = 0;
    for (int n = 0; n < 3'000'000; ++n) {
        const bool next_to_midpoint = n % 2 == 0;
        const float a = random_float(gen, -30, 30);
        std::vector<Term> terms;
        if (next_to_midpoint) {
            const float half_step = std::ldexp(1.0f, std::ilogb(a) - 24) * (gen() & 1 ? 1.0f : -1.0f);
            terms.push_back({2.0f, half_step * 0.5f, 1.0f});
        }
        if (next_to_midpoint && n % 4 == 0) {
            // A quotient far larger than a and then its opposite: the exact sum stays
            // on the midpoint, the double one strays from it by the rounding of a + q.
            const float k = random_float(gen, 0, 24) * std::fabs(a), d = random_float(gen, -3, 3);
            const float h = std::fabs(random_float(gen, -2, 3));
            terms.push_back({k, d, h});
            terms.push_back({-k, d, h});
        }
        for (int t = count(gen); t > 0; --t) {
            const float scale = std::ldexp(std::fabs(a), next_to_midpoint ? small(gen) : -(gen() % 8));
            const float k = random_float(gen, -3, 3) * scale, d = random_float(gen, -3, 3);
            terms.push_back({k, d, gen() & 1 ? 1.0f : std::fabs(random_float(gen, -2, 3))});
        }
        const float reference = extended_node_sum(a, terms);
        float stored;
        double plain;
        if (double_node_sum(a, terms, stored, plain)) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(reference)) << "sum " << n;
            vouched += 1;
        } else {
            turned_away += !next_to_midpoint;
        }
        plain_differs += std::bit_cast<std::uint32_t>(static_cast<float>(plain)) != std::bit_cast<std::uint32_t>(reference);
    }
    EXPECT_GT(plain_differs, 1000);
    EXPECT_LT(turned_away, 1'500'000 / 100);
    EXPECT_GT(vouched, 1'500'000);
}

// rounds_within at its edges: a value within 2^20 double steps of a midpoint is
// turned away, as is a sum whose terms are more than 2^16 times its value, a value
// outside the normal floats or in their last binade, and a zero unless every term
// is zero.
TEST(DoublePath, RoundsWithinTurnsAwayWhatMightRoundElsewhere) {
    const double max = FLT_MAX;
    const struct {
        double value, magnitudes;
        bool vouched;
    } cases[] = {
        {1.0, 1.0, true},
        {1.0 + 0x1p-24, 1.0, false},             // the midpoint above 1
        {1.0 + 0x1p-24 - 0x1p-33, 1.0, false},   // 2^19 double steps below it
        {1.0 + 0x1p-24 - 0x1p-31, 1.0, true},    // 2^21 steps below it
        {1.0 + 0x1p-24 + 0x1p-31, 1.0, true},
        {1.0 - 0x1p-25, 1.0, false},             // the midpoint below 1, half as far
        {1.0 - 0x1p-26, 1.0, true},
        {1.0, 0x1p16, true},                     // terms that cancel, up to 2^16 times the sum
        {1.0, 0x1p17, false},
        {-3.0, 3.0, true},
        {0.0, 0.0, true},
        {-0.0, 0.0, true},
        {0.0, 1.0, false},                       // terms that cancel to zero
        {0x1p-127, 0x1p-127, false},             // a subnormal float
        {0x1.8p126, 0x1.8p126, true},
        {max, max, false},                       // the last binade, where a sum may round past the largest float
        {max + 0x1p103 + 0x1p102, max, false},
    };
    for (const auto& c : cases) {
        float stored = 0;
        EXPECT_EQ(telai::rounds_within(c.value, c.magnitudes, stored), c.vouched) << c.value << " " << c.magnitudes;
        if (c.vouched) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(stored), std::bit_cast<std::uint32_t>(static_cast<float>(c.value)));
        }
    }
}

// The tolerance tests of the residuals, |a - p| < t and |a - p| > t, against the
// extended ones: on differences that land on the tolerance, next to it and far.
TEST(DoublePath, ToleranceTestsAsExtended) {
    std::mt19937 gen(29);
    const float t = 0.0005f;
    auto check = [&](float a, double p) {
        const bool below = std::fabs(x(a) - static_cast<ext>(p)) < x(t);
        const bool beyond = std::fabs(x(a) - static_cast<ext>(p)) > x(t);
        ASSERT_EQ(telai::below_tolerance(a, p, t), below) << a << " " << p;
        ASSERT_EQ(telai::beyond_tolerance(a, p, t), beyond) << a << " " << p;
    };
    check(t, 0.0);
    check(0.0f, -static_cast<double>(t));
    check(2 * t, static_cast<double>(t));
    for (int n = 0; n < 1'000'000; ++n) {
        // p = k phi, a the float that leaves a - p next to the tolerance, or any.
        const float k = random_float(gen, -12, 12), phi = random_float(gen, -40, 0);
        const double p = static_cast<double>(k) * phi;
        const float a = n % 2 ? static_cast<float>(p + (gen() & 1 ? t : -t)) : random_float(gen, -14, 4);
        check(a, p);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
