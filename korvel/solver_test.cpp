#include "solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "assembly.h"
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

}  // namespace
