/*
 * Solves a linear system by elimination on its own copies of the matrix and the right side, then
 * back substitution from the last unknown up.
 */
#include "testing/dense_solve.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace telai::testing {

std::vector<double> dense_solve(DenseMatrix k, std::vector<double> f) {
    const std::size_t n = f.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;                                   // largest |k(r, col)|, r >= col
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::fabs(k[r][col]) > std::fabs(k[pivot][col])) pivot = r;
        // The pivot is the largest entry left in the column, so zero here means no row can supply
        // one. The test is exact: a nearly singular matrix goes on.
        if (k[pivot][col] == 0.0) return {};
        std::swap(k[pivot], k[col]);
        std::swap(f[pivot], f[col]);
        for (std::size_t r = col + 1; r < n; ++r) {
            const double m = k[r][col] / k[col][col];              // row r -= m row col
            for (std::size_t c = col; c < n; ++c) k[r][c] -= m * k[col][c];
            f[r] -= m * f[col];
        }
    }
    std::vector<double> u(n);
    // The test comes before the decrement, so the unsigned i runs n-1 down to 0 without wrapping.
    for (std::size_t i = n; i-- > 0;) {                            // back substitution
        double sum = f[i];
        for (std::size_t c = i + 1; c < n; ++c) sum -= k[i][c] * u[c];
        u[i] = sum / k[i][i];
    }
    return u;
}

}  // namespace telai::testing
