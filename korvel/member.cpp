#include "member.h"

#include "core/errors.h"

namespace korvel {

using telai::divide;
using telai::ext;
using telai::root;
using telai::store;
using telai::x;

MemberData member_geometry(const Frame& frame, const Equations& eqs, long m) {
    MemberData md;
    long i = frame.start(m), j = frame.end(m);
    md.dx = store(x(frame.node_x(j)) - x(frame.node_x(i)));
    md.dy = store(x(frame.node_y(j)) - x(frame.node_y(i)));
    md.length = store(root(x(md.dx) * x(md.dx) + x(md.dy) * x(md.dy)));
    md.c = store(divide(x(md.dx), x(md.length)));
    md.s = store(divide(x(md.dy), x(md.length)));
    md.inv_length = store(divide(1, x(md.length)));
    for (int d = 1; d <= 3; ++d) {
        md.eq[d] = eqs.number(i, d);
        md.eq[d + 3] = eqs.number(j, d);
    }
    // Both ends turn by the same rotation; the rotations themselves are unchanged.
    for (int e = 0; e <= 3; e += 3) {
        md.r(e + 1, e + 1) = md.c;
        md.r(e + 1, e + 2) = -md.s;
        md.r(e + 2, e + 1) = md.s;
        md.r(e + 2, e + 2) = md.c;
        md.r(e + 3, e + 3) = 1.0f;
    }
    return md;
}

// Product of two small matrices, each entry a sum over the inner index in
// increasing order, rounded after each term. A term with a zero factor is left
// out: adding a zero leaves every nonzero sum as it is, so only the sign of a
// zero sum could differ, and a zero prints and divides the same either way.
template <int R, int I, int C, class Left, class Right>
static Small<R, C> product(const Left& left, const Right& right) {
    Small<R, C> out;
    for (int i = 1; i <= R; ++i)
        for (int k = 1; k <= C; ++k) {
            float sum = 0.0f;
            for (int j = 1; j <= I; ++j) {
                const float a = left(i, j), b = right(j, k);
                if (a != 0.0f && b != 0.0f) sum = store(x(sum) + x(a) * x(b));
            }
            out(i, k) = sum;
        }
    return out;
}

bool member_stiffness(const Frame& frame, bool shear, long m, MemberData& md) {
    const ext e = x(frame.e), a = x(frame.area(m)), in = x(frame.inertia(m)), l = x(md.length);

    md.b = Small<6, 3>{};
    md.b(1, 3) = -1.0f;                                   // start axial: -elongation
    md.b(2, 1) = md.inv_length;  md.b(2, 2) = md.inv_length;
    md.b(3, 1) = 1.0f;
    md.b(4, 3) = 1.0f;
    md.b(5, 1) = -md.inv_length; md.b(5, 2) = -md.inv_length;
    md.b(6, 2) = 1.0f;

    md.k = Small<3, 3>{};
    if (!shear) {
        md.k(1, 1) = store(divide(4 * e * in, l));        // 4EI/L
        md.k(1, 2) = store(divide(2 * e * in, l));        // 2EI/L
    } else {
        // The shear term 8 I / (A L^2) has no value for a section without area.
        if (frame.area(m) == 0.0f) return false;
        float psi = store(divide(8 * in, a * l * l));     // psi = 8 I / (A L^2)
        md.k(1, 1) = store(divide(divide(4 * e * in, l) * (1 + x(psi)), 1 + 4 * x(psi)));
        md.k(1, 2) = store(divide(divide(2 * e * in, l) * (1 - 2 * x(psi)), 1 + 4 * x(psi)));
    }
    md.k(2, 2) = md.k(1, 1);
    md.k(2, 1) = md.k(1, 2);
    md.k(3, 3) = store(divide(e * a, l));                 // EA/L

    Small<6, 3> t = product<6, 6, 3>(md.r, md.b);          // T = R B
    Small<6, 3> w = product<6, 3, 3>(t, md.k);             // W = T K
    struct Transposed {
        const Small<6, 3>& m;
        float operator()(int i, int k) const { return m(k, i); }
    };
    md.s_global = product<6, 3, 6>(w, Transposed{t});     // S = W T^T
    return true;
}

std::array<float, 7> fixed_end_forces(const MemberData& md, float px, float py) {
    const float pa = store(x(px) * x(md.c) + x(py) * x(md.s));    // along the member
    const float pt = store(-x(px) * x(md.s) + x(py) * x(md.c));   // across the member
    const ext l = x(md.length);
    std::array<float, 7> local{};
    local[1] = store(-x(pa) * l / 2);
    local[2] = store(-x(pt) * l / 2);
    local[3] = store(-x(pt) * l * l / 12);
    local[4] = store(-x(pa) * l / 2);
    local[5] = store(-x(pt) * l / 2);
    local[6] = store(x(pt) * l * l / 12);
    std::array<float, 7> global{};
    for (int i = 1; i <= 6; ++i) {
        float sum = 0.0f;
        for (int j = 1; j <= 6; ++j) sum = store(x(sum) + x(md.r(i, j)) * x(local[static_cast<std::size_t>(j)]));
        global[static_cast<std::size_t>(i)] = sum;
    }
    return global;
}

}  // namespace korvel
