/*
 * Checks the band solver in two ways: against an independent dense elimination, and by the stops
 * it makes on a zero pivot. make_problem writes each coefficient both to the Stiffness and to a
 * full matrix, so the two solvers work on equal numbers. A Stiffness is filled first, then given
 * to factorise, and after that to solve, which replaces the right-hand side with the solution. The
 * last test feeds whole data texts to the program and looks at the exit status, the console and
 * the report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "assembly.h"
#include "korvel_run.h"
#include "solver.h"

namespace {

using korvel::Stiffness;

// The first nb equations may couple with every other one; the n after them couple among themselves
// only up to sb places from the diagonal.
struct Shape {
    const char* what;
    long nb, n, sb;
};

// A diagonally dominant matrix of the given shape (not symmetric, since the band
// keeps both triangles), held both in the four pieces and as a dense matrix.
struct Problem {
    Stiffness k;
    std::vector<std::vector<double>> dense;
    std::vector<double> rhs;
};

// The diagonal is 10 + 2 ni and the other terms are at most 1 in size: for ni = 9, 28 against a
// row sum of at most 8. This dominance keeps the pivots well away from zero.
Problem make_problem(const Shape& s, unsigned seed) {
    korvel::Equations eqs;
    eqs.nb = s.nb;
    eqs.n = s.n;
    eqs.ni = s.nb + s.n;
    eqs.sb = s.sb;
    eqs.bw = 2 * s.sb + 1;
    Problem p{korvel::allocate_stiffness(eqs), {}, {}};
    const long ni = eqs.ni;
    // Equations count from 1, so each size is ni + 1 and index 0 stays unused.
    p.dense.assign(static_cast<std::size_t>(ni + 1), std::vector<double>(static_cast<std::size_t>(ni + 1), 0.0));
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> off(-1.0f, 1.0f);
    for (long r = 1; r <= ni; ++r)
        for (long q = 1; q <= ni; ++q) {
            const bool both_nodes = r > s.nb && q > s.nb;
            // With nb = 1 and sb = 2, the pair (2, 5) is left out, being 3 off the diagonal, while
            // (1, 8) is kept because equation 1 is among the first nb.
            if (both_nodes && std::labs(r - q) > s.sb) continue;
            float v = r == q ? 10.0f + static_cast<float>(ni) * 2.0f : off(gen);
            korvel::add_to_stiffness(p.k, r, q, v);
            p.dense[static_cast<std::size_t>(r)][static_cast<std::size_t>(q)] = v;
        }
    p.rhs.assign(static_cast<std::size_t>(ni + 1), 0.0);
    for (long r = 1; r <= ni; ++r) p.rhs[static_cast<std::size_t>(r)] = static_cast<float>(r % 5) - 1.5f;
    return p;
}

// Gaussian elimination in double precision with partial pivoting.
std::vector<double> dense_solve(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t n = b.size() - 1;
    for (std::size_t c = 1; c <= n; ++c) {
        // The largest remaining entry of the column becomes the pivot, and the right-hand side is
        // swapped along with the row.
        std::size_t piv = c;
        for (std::size_t r = c + 1; r <= n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        std::swap(a[c], a[piv]);
        std::swap(b[c], b[piv]);
        for (std::size_t r = c + 1; r <= n; ++r) {
            double f = a[r][c] / a[c][c];
            for (std::size_t q = c; q <= n; ++q) a[r][q] -= f * a[c][q];
            b[r] -= f * b[c];
        }
    }
    // The unsigned counter ends the loop at 0 without wrapping round, which works because row 0 is
    // unused.
    for (std::size_t r = n; r >= 1; --r) {
        double s = b[r];
        for (std::size_t q = r + 1; q <= n; ++q) s -= a[r][q] * b[q];
        b[r] = s / a[r][r];
    }
    return b;
}

std::string no_place(long e) { return "equazione " + std::to_string(e); }

class KorvelBandSolver : public ::testing::TestWithParam<Shape> {};

TEST_P(KorvelBandSolver, MatchesADenseSolveAndRepeatsExactly) {
    const Shape& s = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        Problem p = make_problem(s, seed);
        korvel::factorise(p.k, no_place);
        const long ni = s.nb + s.n;
        korvel::Table<float> f(ni), again(ni);
        for (long r = 1; r <= ni; ++r) f(r) = again(r) = static_cast<float>(p.rhs[static_cast<std::size_t>(r)]);
        korvel::solve(p.k, f, no_place);
        korvel::solve(p.k, again, no_place);
        std::vector<double> u = dense_solve(p.dense, p.rhs);
        for (long r = 1; r <= ni; ++r) {
            // The tolerance covers single against double precision: the dominance bounds the
            // solution by about 2.5 / 14 = 0.18, well above 1e-5.
            EXPECT_NEAR(f(r), u[static_cast<std::size_t>(r)], 1e-5) << s.what << " equation " << r;
            EXPECT_EQ(f(r), again(r)) << s.what;   // the factors are only read by the solve
        }
    }
}

// Each of nb, n and sb is zero in one of the shapes. In the last, sb = n - 1, so no coefficient is
// skipped.
INSTANTIATE_TEST_SUITE_P(Shapes, KorvelBandSolver,
                         ::testing::Values(Shape{"no beams", 0, 9, 3}, Shape{"beams only", 3, 0, 0},
                                           Shape{"one beam", 1, 7, 2}, Shape{"no band coupling", 2, 5, 0},
                                           Shape{"beams and full band", 3, 6, 5}));

TEST(KorvelBandSolver, SingleBeamEquationIsDividedByItsPivot) {
    korvel::Equations eqs;
    eqs.nb = eqs.ni = 1;
    Stiffness k = korvel::allocate_stiffness(eqs);
    korvel::add_to_stiffness(k, 1, 1, 4.0f);
    korvel::factorise(k, no_place);
    korvel::Table<float> f(1);
    f(1) = 10.0f;
    korvel::solve(k, f, no_place);
    // 10 / 4 is exact in single precision, so the test can ask for equality.
    EXPECT_EQ(f(1), 2.5f);
}

TEST(KorvelBandSolver, ZeroPivotIsDivisionByZeroWhateverTheNumerator) {
    korvel::Equations eqs;
    eqs.n = eqs.ni = 2;
    eqs.sb = 1;
    eqs.bw = 3;
    Stiffness k = korvel::allocate_stiffness(eqs);
    korvel::add_to_stiffness(k, 1, 1, 1.0f);   // equation 2 has no stiffness at all
    try {
        // Row and column 2 are wholly zero, so a plain floating-point 0 / 0 would give NaN and
        // carry on; the stop has to come from factorise itself.
        korvel::factorise(k, no_place);
        FAIL() << "no stop";
    } catch (const telai::FatalError& e) {
        EXPECT_STREQ(e.what(), "Division by zero");
        EXPECT_EQ(e.where, "equazione 2");
    }
}

// A frame that is a mechanism: the stop names the node and direction of the
// equation whose pivot is zero. An unconnected node free in x is divided by only
// in the solve, after the load report of the first load condition.
TEST(KorvelBandSolver, MechanismStopsWithTheNodeAndDirection) {
    using korvel::testing::contains;
    const std::string frame =
        "\"MECCANISMO\"\r\n3 1 0 1\r\n0 0 111\r\n4 0 111\r\n9 9 011\r\n300000\r\n.3 .5\r\n1 2 1\r\n";
    // Without a load condition the same frame ends normally, which shows that its zero pivot is
    // not reached by the factorisation.
    auto no_load = korvel::testing::run_korvel(frame);
    EXPECT_EQ(no_load.result.status, 0) << no_load.result.console;
    auto loaded = korvel::testing::run_korvel(frame + "1 0\r\n3 0 0 0\r\n");
    EXPECT_EQ(loaded.result.status, 2);
    EXPECT_TRUE(contains(loaded.result.console, "Division by zero in KORVEL (nodo 3, direzione 1)"))
        << loaded.result.console;
    // These two headings place the stop: the nodal loads are already in the report, the
    // displacements are not.
    EXPECT_NE(korvel::testing::find_line(loaded.report, "    CARICHI NODALI"), -1);
    EXPECT_EQ(korvel::testing::find_line(loaded.report, "    SPOSTAMENTI E ROTAZIONI DEI NODI"), -1);

    // No load condition follows this frame, so here the stop comes before any solve.
    auto free_node = korvel::testing::run_korvel(
        "\"NODO ISOLATO\"\r\n3 1 0 1\r\n0 0 111\r\n4 0 000\r\n9 9 000\r\n300000\r\n.3 .5\r\n1 2 1\r\n");
    EXPECT_EQ(free_node.result.status, 2);
    EXPECT_TRUE(contains(free_node.result.console, "Division by zero in KORVEL (nodo 3, direzione 3)"))
        << free_node.result.console;

    // Both beams list the same nodes: the first keeps an equation without stiffness.
    auto phantom = korvel::testing::run_korvel(
        "\"TRAVERSI RIPETUTI\"\r\n4 3 2 1\r\n0 0 111\r\n0 3 000\r\n5 3 000\r\n5 0 111\r\n2 3 0\r\n2 3 0\r\n"
        "300000\r\n.3 .5\r\n1 2 1\r\n2 3 1\r\n4 3 1\r\n1 0\r\n2 10 0 0\r\n");
    // The equation without stiffness belongs to a beam, so the message names the beam instead of a
    // node and direction.
    EXPECT_EQ(phantom.result.status, 2);
    EXPECT_TRUE(contains(phantom.result.console, "Division by zero in KORVEL (traverso 1)"))
        << phantom.result.console;
}

}  // namespace
