#include "assembly.h"

#include <gtest/gtest.h>

namespace {

using korvel::Frame;

// Three columns side by side on clamped bases, member m from node 2m - 1 up to
// node 2m, section type 2 without area for the middle one.
Frame three_columns() {
    Frame f;
    f.node_count = 6;
    f.member_count = 3;
    f.e = 3.0e6f;
    for (long m = 1; m <= 3; ++m) {
        f.node_x(2 * m - 1) = f.node_x(2 * m) = static_cast<float>(4 * m);
        f.node_y(2 * m) = 3.0f;
        f.code(2 * m - 1) = "111";
        f.code(2 * m) = "000";
        f.start(m) = 2 * m - 1;
        f.end(m) = 2 * m;
        f.area(m) = m == 2 ? 0.0f : 0.15f;
        f.inertia(m) = m == 2 ? 0.0f : 0.003125f;
    }
    return f;
}

korvel::Equations numbered(const Frame& f) {
    korvel::Equations eqs;
    long e = 0;
    for (long i = 1; i <= f.node_count; ++i)
        for (int j = 1; j <= 3; ++j) eqs.number(i, j) = f.code(i) == "111" ? 0 : ++e;
    eqs.ni = eqs.n = e;
    eqs.sb = 2;
    eqs.bw = 5;
    return eqs;
}

// Under shear deformation the assembly stops at the member whose section has no
// area and names it, having assembled the members before it; without shear the
// member only adds no stiffness.
TEST(KorvelAssembly, SectionWithoutAreaUnderShearIsNamedNotStopped) {
    const Frame f = three_columns();
    const korvel::Equations eqs = numbered(f);

    korvel::Stiffness with_shear = korvel::allocate_stiffness(eqs);
    EXPECT_EQ(korvel::assemble_stiffness(f, eqs, true, with_shear).member_without_area, 2);
    EXPECT_GT(with_shear.a(1, 1), 0.0f);   // member 1, top of the first column
    EXPECT_EQ(with_shear.a(6, 6), 0.0f);   // member 3 never reached

    korvel::Stiffness plain = korvel::allocate_stiffness(eqs);
    EXPECT_EQ(korvel::assemble_stiffness(f, eqs, false, plain).member_without_area, 0);
    EXPECT_EQ(plain.a(4, 4), 0.0f);        // the middle column adds nothing
    EXPECT_EQ(plain.a(7, 7), plain.a(1, 1));
}

}  // namespace
