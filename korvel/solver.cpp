#include "solver.h"

#include <algorithm>

#include "errors.h"

namespace korvel {

using telai::divide;
using telai::store;
using telai::x;

namespace {

// a := a + b c, rounded once.
void add_product(float& a, float b, float c) { a = store(x(a) + x(b) * x(c)); }

// numerator / pivot, rounded once; the pivot is known to be nonzero.
float quotient(float numerator, float pivot) { return store(divide(x(numerator), x(pivot))); }

}  // namespace

PivotOutcome factorise(Stiffness& k) {
    const long nb = k.nb, n = k.n, sb = k.sb;
    for (long i = n; i >= 1; --i) {
        telai::check_break();
        const long m = std::min(i - 1, sb);
        const float pivot = k.a(i, i);
        // The first work on equation i is a division by its pivot, when it has
        // equations above it in the band or any beam equation to eliminate.
        if (pivot == 0.0f && (m > 0 || nb > 0)) return {nb + i};
        for (long p = 1; p <= m; ++p) {
            const float mu = quotient(-k.a(i - p, i), pivot);
            k.a(i - p, i) = mu;
            for (long l = 1; l <= m; ++l) add_product(k.a(i - p, i - l), k.a(i, i - l), mu);
            for (long l = 1; l <= nb; ++l) add_product(k.node_beam(i - p, l), k.node_beam(i, l), mu);
        }
        for (long l = 1; l <= nb; ++l) {
            const float mu = quotient(-k.beam_node(l, i), pivot);
            k.beam_node(l, i) = mu;
            for (long t = 1; t <= m; ++t) add_product(k.beam_node(l, i - t), k.a(i, i - t), mu);
            for (long t = 1; t <= nb; ++t) add_product(k.beam(l, t), k.node_beam(i, t), mu);
        }
    }
    for (long i = nb; i >= 2; --i) {
        telai::check_break();
        const float pivot = k.beam(i, i);
        if (pivot == 0.0f) return {i};
        for (long p = i - 1; p >= 1; --p) {
            const float mu = quotient(-k.beam(p, i), pivot);
            k.beam(p, i) = mu;
            for (long t = i - 1; t >= 1; --t) add_product(k.beam(p, t), k.beam(i, t), mu);
        }
    }
    return {};
}

PivotOutcome solve(const Stiffness& k, Table<float>& f) {
    const long nb = k.nb, n = k.n, sb = k.sb;
    auto a = [&k](long i, long j) { return k.band(i, j - i + k.sb + 1); };

    // Reduction of the right-hand side, in the order of the factorisation.
    for (long i = n; i >= 1; --i) {
        const long m = std::min(i - 1, sb);
        for (long p = 1; p <= m; ++p) add_product(f(nb + i - p), f(nb + i), a(i - p, i));
        for (long l = 1; l <= nb; ++l) add_product(f(l), f(nb + i), k.beam_node(l, i));
    }
    for (long i = nb; i >= 2; --i)
        for (long p = i - 1; p >= 1; --p) add_product(f(p), f(i), k.beam(p, i));

    // Substitution: beam equations first, then the node equations that lean on them.
    for (long i = 1; i <= nb; ++i) {
        float s = f(i);
        for (long p = 1; p <= i - 1; ++p) s = store(x(s) - x(k.beam(i, p)) * x(f(p)));
        if (k.beam(i, i) == 0.0f) return {i};
        f(i) = quotient(s, k.beam(i, i));
    }
    for (long i = 1; i <= n; ++i) {
        const long m = std::min(i - 1, sb);
        float s = f(nb + i);
        for (long l = 1; l <= nb; ++l) s = store(x(s) - x(k.node_beam(i, l)) * x(f(l)));
        for (long p = 1; p <= m; ++p) s = store(x(s) - x(a(i, i - p)) * x(f(nb + i - p)));
        if (a(i, i) == 0.0f) return {nb + i};
        f(nb + i) = quotient(s, a(i, i));
    }
    return {};
}

}  // namespace korvel
