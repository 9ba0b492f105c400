#include "end_actions.h"

#include <algorithm>
#include <array>

namespace korvel {

using telai::store;
using telai::x;

namespace {

// sum := sum + a b, rounded once, for a sum that starts at +0. A product with a
// zero factor is left out: of finite values it is +0 or -0, and adding either to
// such a sum leaves its bits as they were (a sum that starts at +0 is never -0:
// an exact cancellation gives +0). Most terms of R^T g are such zeros.
void add_product(float& sum, float a, float b) {
    if (a != 0.0f && b != 0.0f) sum = store(x(sum) + x(a) * x(b));
}

}  // namespace

float node_displacement(const Equations& eqs, const Table<float>& f, long i, int j) {
    const long e = eqs.number(i, j);
    return e == 0 ? 0.0f : f(e);
}

Table<MemberData> member_terms(const Frame& frame, const Equations& eqs, bool shear) {
    Table<MemberData> members(std::max(frame.member_count, 0L));   // a count read may be negative
    for (long m = 1; m <= frame.member_count; ++m) {
        members(m) = member_geometry(frame, eqs, m);
        member_stiffness(frame, shear, m, members(m));
    }
    return members;
}

void member_end_actions(const Frame& frame, const Table<MemberData>& members, const Table<float>& f,
                        Loads& loads, MemberActions& actions) {
    for (long m = 1; m <= frame.member_count; ++m) {
        const MemberData& md = members(m);
        std::array<float, 7> d{};
        for (int k = 1; k <= 6; ++k) {
            const long e = md.eq[static_cast<std::size_t>(k)];
            d[static_cast<std::size_t>(k)] = e == 0 ? 0.0f : f(e);
        }
        // Global end forces: S x d, then the fixed-end forces of the member load.
        const float px = loads.member(m, 1), py = loads.member(m, 2);
        std::array<float, 7> fixed{};
        if (px != 0.0f || py != 0.0f) fixed = fixed_end_forces(md, px, py);
        std::array<float, 7> global{};
        for (int i = 1; i <= 6; ++i) {
            float sum = 0.0f;
            for (int k = 1; k <= 6; ++k) add_product(sum, md.s_global(i, k), d[static_cast<std::size_t>(k)]);
            global[static_cast<std::size_t>(i)] = store(x(sum) + x(fixed[static_cast<std::size_t>(i)]));
        }
        // What the member takes from its nodes leaves the rest for the supports.
        for (int j = 1; j <= 3; ++j) {
            float& at_start = loads.nodal(frame.start(m), j);
            at_start = store(x(at_start) - x(global[static_cast<std::size_t>(j)]));
            float& at_end = loads.nodal(frame.end(m), j);
            at_end = store(x(at_end) - x(global[static_cast<std::size_t>(j + 3)]));
        }
        std::array<float, 7> local{};   // R^T x global
        for (int i = 1; i <= 6; ++i) {
            float sum = 0.0f;
            for (int k = 1; k <= 6; ++k) add_product(sum, md.r(k, i), global[static_cast<std::size_t>(k)]);
            local[static_cast<std::size_t>(i)] = sum;
        }
        // Tension positive; moments positive when they stretch the side opposite
        // to the transverse axis; shear T = dM/ds.
        actions.n1(m) = -local[1];
        actions.t1(m) = local[2];
        actions.m1(m) = -local[3];
        actions.n2(m) = local[4];
        actions.t2(m) = -local[5];
        actions.m2(m) = local[6];
    }
}

}  // namespace korvel
