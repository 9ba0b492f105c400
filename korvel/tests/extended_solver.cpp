// The band solver as it was before its multiply-adds went through double precision:
// every operation in extended precision, rounded to a float when stored. Kept as
// the reference the tests hold the solver to, bit for bit, and the benchmarks time
// it against.
#include "extended_solver.h"

#include <algorithm>
#include <type_traits>

#include "core/errors.h"

namespace korvel::extended {

using telai::store;
using telai::x;

namespace {

// The four pieces as plain row-major storage. Their sizes are checked against the
// numbering once, when the view is made; every index the loops below form then
// lies inside its piece: node equations 1..n, beam equations 1..nb, band offsets
// -sb..sb.
template <class Value>
struct Pieces {
    Value* beam;        // BB (l, t)
    Value* beam_node;   // BN (l, i)
    Value* node_beam;   // NB (i, l)
    Value* band;        // node coefficients (i, j), |i - j| <= sb
    long beam_stride, beam_node_stride, node_beam_stride, band_stride, sb;

    Value& bb(long l, long t) const { return beam[l * beam_stride + t]; }
    Value& bn(long l, long i) const { return beam_node[l * beam_node_stride + i]; }
    Value* nb_row(long i) const { return node_beam + i * node_beam_stride; }
    Value& a(long i, long j) const { return band[i * band_stride + (j - i + sb + 1)]; }
};

template <class Stiff>
auto pieces_of(Stiff& k) {
    if (k.beam.rows() < k.nb || k.beam.cols() < k.nb || k.beam_node.rows() < k.nb ||
        k.beam_node.cols() < k.n || k.node_beam.rows() < k.n || k.node_beam.cols() < k.nb ||
        k.band.rows() < k.n || k.band.cols() < 2 * k.sb + 1)
        telai::fatal_error("Subscript out of range");
    using Value = std::remove_pointer_t<decltype(k.beam.data())>;
    return Pieces<Value>{k.beam.data(),      k.beam_node.data(),   k.node_beam.data(),
                         k.band.data(),      k.beam.stride(),      k.beam_node.stride(),
                         k.node_beam.stride(), k.band.stride(),    k.sb};
}

// a := a + b c, rounded once.
inline void add_product(float& a, float b, float c) { a = store(x(a) + x(b) * x(c)); }

// numerator / pivot, rounded once; the pivot is known to be nonzero.
inline float quotient(float numerator, float pivot) { return store(x(numerator) / x(pivot)); }

}  // namespace

PivotOutcome factorise(Stiffness& k) {
    const long nb = k.nb, n = k.n, sb = k.sb;
    const Pieces<float> s = pieces_of(k);
    for (long i = n; i >= 1; --i) {
        telai::check_break();
        const long m = std::min(i - 1, sb);
        const float pivot = s.a(i, i);
        // The first work on equation i is a division by its pivot, when it has
        // equations above it in the band or any beam equation to eliminate.
        if (pivot == 0.0f && (m > 0 || nb > 0)) return {nb + i};
        const float* pivot_beams = s.nb_row(i);
        for (long p = 1; p <= m; ++p) {
            const float mu = quotient(-s.a(i - p, i), pivot);
            s.a(i - p, i) = mu;
            for (long l = 1; l <= m; ++l) add_product(s.a(i - p, i - l), s.a(i, i - l), mu);
            float* beams = s.nb_row(i - p);
            for (long l = 1; l <= nb; ++l) add_product(beams[l], pivot_beams[l], mu);
        }
        for (long l = 1; l <= nb; ++l) {
            const float mu = quotient(-s.bn(l, i), pivot);
            s.bn(l, i) = mu;
            for (long t = 1; t <= m; ++t) add_product(s.bn(l, i - t), s.a(i, i - t), mu);
            for (long t = 1; t <= nb; ++t) add_product(s.bb(l, t), pivot_beams[t], mu);
        }
    }
    for (long i = nb; i >= 2; --i) {
        telai::check_break();
        const float pivot = s.bb(i, i);
        if (pivot == 0.0f) return {i};
        for (long p = i - 1; p >= 1; --p) {
            const float mu = quotient(-s.bb(p, i), pivot);
            s.bb(p, i) = mu;
            for (long t = i - 1; t >= 1; --t) add_product(s.bb(p, t), s.bb(i, t), mu);
        }
    }
    return {};
}

PivotOutcome solve(const Stiffness& k, Table<float>& rhs) {
    const long nb = k.nb, n = k.n, sb = k.sb;
    const Pieces<const float> s = pieces_of(k);
    if (rhs.size() < nb + n) telai::fatal_error("Subscript out of range");
    float* const f = rhs.data();           // f[1..nb] beam equations, f[nb + 1..nb + n] node equations
    float* const fn = f + nb;              // fn[i] = f[nb + i]

    // Reduction of the right-hand side, in the order of the factorisation.
    for (long i = n; i >= 1; --i) {
        const long m = std::min(i - 1, sb);
        for (long p = 1; p <= m; ++p) add_product(fn[i - p], fn[i], s.a(i - p, i));
        for (long l = 1; l <= nb; ++l) add_product(f[l], fn[i], s.bn(l, i));
    }
    for (long i = nb; i >= 2; --i)
        for (long p = i - 1; p >= 1; --p) add_product(f[p], f[i], s.bb(p, i));

    // Substitution: beam equations first, then the node equations that lean on them.
    for (long i = 1; i <= nb; ++i) {
        float sum = f[i];
        for (long p = 1; p <= i - 1; ++p) sum = store(x(sum) - x(s.bb(i, p)) * x(f[p]));
        if (s.bb(i, i) == 0.0f) return {i};
        f[i] = quotient(sum, s.bb(i, i));
    }
    for (long i = 1; i <= n; ++i) {
        const long m = std::min(i - 1, sb);
        const float* beams = s.nb_row(i);
        float sum = fn[i];
        for (long l = 1; l <= nb; ++l) sum = store(x(sum) - x(beams[l]) * x(f[l]));
        for (long p = 1; p <= m; ++p) sum = store(x(sum) - x(s.a(i, i - p)) * x(fn[i - p]));
        if (s.a(i, i) == 0.0f) return {nb + i};
        fn[i] = quotient(sum, s.a(i, i));
    }
    return {};
}

}  // namespace korvel::extended
