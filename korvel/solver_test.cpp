#include "solver.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "assembly.h"
#include "core/errors.h"
#include "input.h"
#include "limit_frame.h"
#include "loads.h"
#include "numbering.h"
#include "program.h"
#include "run/run.h"
#include "tests/extended_solver.h"
#include "testing/dense_solve.h"

namespace {

using korvel::Stiffness;

struct Shape {
    const char* what;
    long nb, n, sb;
};

// A diagonally dominant matrix of the given shape (not symmetric, since the band
// keeps both triangles), held both in the four pieces and as a dense matrix
// (equation r in row r - 1).
struct Problem {
    Stiffness k;
    telai::testing::DenseMatrix dense;
    std::vector<double> rhs;
};

Problem make_problem(const Shape& s, unsigned seed) {
    korvel::Equations eqs;
    eqs.nb = s.nb;
    eqs.n = s.n;
    eqs.ni = s.nb + s.n;
    eqs.sb = s.sb;
    eqs.bw = 2 * s.sb + 1;
    Problem p{korvel::allocate_stiffness(eqs), {}, {}};
    const long ni = eqs.ni;
    p.dense.assign(static_cast<std::size_t>(ni), std::vector<double>(static_cast<std::size_t>(ni), 0.0));
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> off(-1.0f, 1.0f);
    for (long r = 1; r <= ni; ++r)
        for (long q = 1; q <= ni; ++q) {
            const bool both_nodes = r > s.nb && q > s.nb;
            if (both_nodes && std::labs(r - q) > s.sb) continue;
            float v = r == q ? 10.0f + static_cast<float>(ni) * 2.0f : off(gen);
            korvel::add_to_stiffness(p.k, r, q, v);
            p.dense[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(q - 1)] = v;
        }
    p.rhs.assign(static_cast<std::size_t>(ni), 0.0);
    for (long r = 1; r <= ni; ++r) p.rhs[static_cast<std::size_t>(r - 1)] = static_cast<float>(r % 5) - 1.5f;
    return p;
}

class KorvelBandSolver : public ::testing::TestWithParam<Shape> {};

TEST_P(KorvelBandSolver, MatchesADenseSolveAndRepeatsExactly) {
    const Shape& s = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        Problem p = make_problem(s, seed);
        ASSERT_EQ(korvel::factorise(p.k).zero_pivot, 0);
        const long ni = s.nb + s.n;
        korvel::Table<float> f(ni), again(ni);
        for (long r = 1; r <= ni; ++r)
            f(r) = again(r) = static_cast<float>(p.rhs[static_cast<std::size_t>(r - 1)]);
        ASSERT_EQ(korvel::solve(p.k, f).zero_pivot, 0);
        ASSERT_EQ(korvel::solve(p.k, again).zero_pivot, 0);
        const std::vector<double> u = telai::testing::dense_solve(p.dense, p.rhs);
        ASSERT_EQ(u.size(), static_cast<std::size_t>(ni));
        for (long r = 1; r <= ni; ++r) {
            EXPECT_NEAR(f(r), u[static_cast<std::size_t>(r - 1)], 1e-5) << s.what << " equation " << r;
            EXPECT_EQ(f(r), again(r)) << s.what;   // the factors are only read by the solve
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, KorvelBandSolver,
                         ::testing::Values(Shape{"no beams", 0, 9, 3}, Shape{"beams only", 3, 0, 0},
                                           Shape{"one beam", 1, 7, 2}, Shape{"no band coupling", 2, 5, 0},
                                           Shape{"beams and full band", 3, 6, 5}));

TEST(KorvelBandSolver, SingleBeamEquationIsDividedByItsPivot) {
    korvel::Equations eqs;
    eqs.nb = eqs.ni = 1;
    Stiffness k = korvel::allocate_stiffness(eqs);
    korvel::add_to_stiffness(k, 1, 1, 4.0f);
    EXPECT_EQ(korvel::factorise(k).zero_pivot, 0);
    korvel::Table<float> f(1);
    f(1) = 10.0f;
    EXPECT_EQ(korvel::solve(k, f).zero_pivot, 0);
    EXPECT_EQ(f(1), 2.5f);
}

// A zero pivot is met where it is first divided by, whatever the numerator: the
// elimination or the solution stops there and names the equation.
TEST(KorvelBandSolver, ZeroPivotIsMetWhereItIsFirstDividedBy) {
    struct Case {
        const char* what;
        long nb, n, sb;
        std::vector<std::pair<long, long>> ones;   // coefficients 1, the rest of K is 0
        long in_factorise, in_solve;               // the zero pivot each step meets
    };
    const Case cases[] = {
        // Node equation 2 has no stiffness and equation 1 above it in the band.
        {"node equation with a band above it", 0, 2, 1, {{1, 1}}, 2, 0},
        // A lone node equation is never divided in the elimination: only the
        // solution meets its pivot, and a zero right-hand side changes nothing.
        {"lone node equation", 0, 1, 0, {}, 0, 1},
        // Beam equation 2 eliminated into beam equation 1.
        {"beam equation", 2, 0, 0, {{1, 1}}, 2, 0},
        // The first beam equation is divided by only in the solution.
        {"first beam equation", 2, 0, 0, {{2, 2}}, 0, 1},
    };
    for (const Case& c : cases) {
        korvel::Equations eqs;
        eqs.nb = c.nb;
        eqs.n = c.n;
        eqs.ni = c.nb + c.n;
        eqs.sb = c.sb;
        eqs.bw = 2 * c.sb + 1;
        Stiffness k = korvel::allocate_stiffness(eqs);
        for (const auto& [r, q] : c.ones) korvel::add_to_stiffness(k, r, q, 1.0f);
        EXPECT_EQ(korvel::factorise(k).zero_pivot, c.in_factorise) << c.what;
        if (c.in_factorise != 0) continue;
        korvel::Table<float> f(eqs.ni);
        EXPECT_EQ(korvel::solve(k, f).zero_pivot, c.in_solve) << c.what;
    }
}

// The solver against the same steps in extended precision throughout
// (korvel::extended): every stored coefficient of the factors and every
// displacement with the same bits, the same zero pivot, the same "Overflow".
struct KernelRun {
    bool overflow = false;
    long zero_pivot = 0;
    std::vector<std::uint32_t> bits;   // the four pieces after the elimination, then f after the solution
};

void keep_bits(const korvel::Table2<float>& t, std::vector<std::uint32_t>& bits) {
    for (long i = 0; i <= t.rows(); ++i)
        for (long j = 0; j <= t.cols(); ++j) bits.push_back(std::bit_cast<std::uint32_t>(t(i, j)));
}

template <class Factorise, class Solve>
KernelRun run_kernels(Stiffness k, korvel::Table<float> f, Factorise factorise, Solve solve) {
    KernelRun run;
    try {
        run.zero_pivot = factorise(k).zero_pivot;
        for (const auto* t : {&k.beam, &k.beam_node, &k.node_beam, &k.band}) keep_bits(*t, run.bits);
        if (run.zero_pivot != 0) return run;
        run.zero_pivot = solve(k, f).zero_pivot;
        for (long r = 0; r <= f.size(); ++r) run.bits.push_back(std::bit_cast<std::uint32_t>(f(r)));
    } catch (const telai::FatalError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
        run.overflow = true;
        run.bits.clear();
    }
    return run;
}

// Coefficients of every sign spread over `decades` binary orders of magnitude
// each side of 1, a diagonal `weight` times the largest of them, and some zeros.
struct Spread {
    const char* what;
    long nb, n, sb;
    int decades;
    float weight;
};

TEST(KorvelBandSolver, SameBitsAsTheExtendedSolver) {
    const Spread spreads[] = {
        {"stiffness-like", 4, 60, 7, 6, 8.0f},     {"wide magnitudes", 3, 40, 5, 40, 2.0f},
        {"weak diagonal", 2, 30, 4, 3, 0.5f},      {"no beams", 0, 50, 6, 10, 4.0f},
        {"beams only", 9, 0, 0, 10, 4.0f},         {"toward overflow", 3, 30, 5, 100, 0x1p-30f},
        {"toward the subnormals", 2, 30, 5, 0, 1.0f},
    };
    long runs = 0, overflows = 0, zero_pivots = 0;
    for (const Spread& s : spreads)
        for (unsigned seed = 1; seed <= 40; ++seed) {
            korvel::Equations eqs;
            eqs.nb = s.nb;
            eqs.n = s.n;
            eqs.ni = s.nb + s.n;
            eqs.sb = s.sb;
            eqs.bw = 2 * s.sb + 1;
            Stiffness k = korvel::allocate_stiffness(eqs);
            std::mt19937 gen(seed);
            std::uniform_int_distribution<int> exponent(-s.decades, s.decades);
            std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
            const bool subnormal = s.decades == 0;
            auto coefficient = [&] {
                if (gen() % 11 == 0) return 0.0f;
                const float v = std::ldexp(mantissa(gen), subnormal ? -140 : exponent(gen));
                return gen() & 1 ? -v : v;
            };
            for (long r = 1; r <= eqs.ni; ++r)
                for (long q = 1; q <= eqs.ni; ++q) {
                    if (r > s.nb && q > s.nb && std::labs(r - q) > s.sb) continue;
                    const float v = coefficient();
                    korvel::add_to_stiffness(k, r, q, r == q ? s.weight * std::ldexp(mantissa(gen), subnormal ? -140 : s.decades) : v);
                }
            // Now and then an equation without its diagonal, a pivot that may still be
            // zero when it is reached.
            if (seed % 4 == 0 && s.n > 0) k.a(s.n, s.n) = 0.0f;
            if (seed % 4 == 1 && s.nb > 0) k.beam(s.nb, s.nb) = 0.0f;
            korvel::Table<float> f(eqs.ni);
            for (long r = 1; r <= eqs.ni; ++r) f(r) = coefficient();
            const KernelRun reference = run_kernels(k, f, korvel::extended::factorise, korvel::extended::solve);
            const KernelRun fast = run_kernels(k, f, korvel::factorise, korvel::solve);
            ASSERT_EQ(fast.overflow, reference.overflow) << s.what << " seed " << seed;
            ASSERT_EQ(fast.zero_pivot, reference.zero_pivot) << s.what << " seed " << seed;
            ASSERT_EQ(fast.bits, reference.bits) << s.what << " seed " << seed;
            runs += 1;
            overflows += reference.overflow;
            zero_pivots += reference.zero_pivot != 0;
        }
    EXPECT_GT(overflows, 0) << "no run reached the overflow";
    EXPECT_GT(zero_pivots, 0) << "no run met a zero pivot";
    EXPECT_LT(overflows + zero_pivots, runs / 2);
}

// A displacement beyond the floats stops the solution with "Overflow", both in the
// beam equations and in the node equations' substitution, as in extended precision.
TEST(KorvelBandSolver, OverflowInTheSolutionIsTheFatalError) {
    for (const long nb : {0L, 2L}) {
        korvel::Equations eqs;
        eqs.nb = nb;
        eqs.n = 5;
        eqs.ni = nb + 5;
        eqs.sb = 2;
        eqs.bw = 5;
        Stiffness k = korvel::allocate_stiffness(eqs);
        for (long r = 1; r <= eqs.ni; ++r) korvel::add_to_stiffness(k, r, r, 1e-30f);
        korvel::add_to_stiffness(k, eqs.ni, eqs.ni - 1, 1e-31f);
        korvel::Table<float> f(eqs.ni);
        for (long r = 1; r <= eqs.ni; ++r) f(r) = 1e20f;
        const KernelRun reference = run_kernels(k, f, korvel::extended::factorise, korvel::extended::solve);
        const KernelRun fast = run_kernels(k, f, korvel::factorise, korvel::solve);
        EXPECT_TRUE(reference.overflow);
        EXPECT_TRUE(fast.overflow);
    }
}

// The frame at the limits of the tables (600 equations, 12 of them beams), with
// the load terms of its conditions: the same bits as the extended solver.
TEST(KorvelBandSolver, SameBitsAsTheExtendedSolverOnTheFrameAtTheLimits) {
    const korvel::Settings settings = korvel::settings_from_switches();
    telai::data().open_text(korvel::testing::limit_frame_data(20));
    telai::open_output_unit("/dev/null");
    const korvel::Frame frame = korvel::read_frame(settings);
    korvel::Equations eqs = korvel::number_equations(frame);
    eqs.sb = korvel::semiband(frame, eqs);
    eqs.bw = 2 * eqs.sb + 1;
    Stiffness k = korvel::allocate_stiffness(eqs);
    korvel::assemble_stiffness(frame, eqs, false, k);
    std::vector<std::uint32_t> fast, reference;
    std::vector<korvel::StoreyRow> storeys;
    for (long condition = 1; !telai::at_end_of_data(); ++condition) {
        korvel::Loads loads;
        korvel::read_load_condition(frame, settings, condition, loads, storeys);
        korvel::Table<float> f(eqs.ni);
        korvel::load_terms(frame, eqs, loads, f);
        const KernelRun with_double = run_kernels(k, f, korvel::factorise, korvel::solve);
        const KernelRun extended = run_kernels(k, f, korvel::extended::factorise, korvel::extended::solve);
        ASSERT_EQ(with_double.zero_pivot, 0);
        ASSERT_FALSE(with_double.overflow);
        ASSERT_EQ(with_double.bits, extended.bits) << "condition " << condition;
    }
    telai::close_output_unit();
}

}  // namespace
