// The reference solution of the physics tests: a linear system K u = f assembled
// in double precision and solved directly, against which the programs' band
// elimination and relaxation are checked.
#pragma once
#include <vector>

namespace telai::testing {

using DenseMatrix = std::vector<std::vector<double>>;

// u := K⁻¹ f by Gaussian elimination with partial pivoting (K square, n x n).
// A singular K gives an empty result.
std::vector<double> dense_solve(DenseMatrix k, std::vector<double> f);

}  // namespace telai::testing
