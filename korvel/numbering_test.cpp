#include <gtest/gtest.h>

#include "numbering.h"

namespace {

using korvel::Equations;
using korvel::Frame;

// The portal frame: column bases 1 and 4 clamped, top nodes 2 and 3 free,
// members 1-2, 2-3 and 4-3.
Frame portal() {
    Frame f;
    f.node_count = 4;
    f.member_count = 3;
    const char* codes[] = {"111", "000", "000", "111"};
    for (long i = 1; i <= 4; ++i) f.code(i) = codes[i - 1];
    long ends[][2] = {{1, 2}, {2, 3}, {4, 3}};
    for (long m = 1; m <= 3; ++m) {
        f.start(m) = ends[m - 1][0];
        f.end(m) = ends[m - 1][1];
    }
    return f;
}

void add_beam(Frame& f, std::initializer_list<long> nodes) {
    long entry = 1;
    for (long t = 0; t < f.beam_count; ++t) {   // past the earlier lists and their closing 0
        while (f.beam_list(entry) != 0) ++entry;
        ++entry;
    }
    for (long n : nodes) f.beam_list(entry++) = n;
    f.beam_list(entry) = 0;
    ++f.beam_count;
}

TEST(KorvelNumbering, PortalWithoutBeamsHasSixNodeEquationsAndSemibandFive) {
    Frame f = portal();
    Equations e = korvel::number_equations(f);
    EXPECT_EQ(e.ni, 6);
    EXPECT_EQ(e.nb, 0);
    EXPECT_EQ(e.number(2, 1), 1);
    EXPECT_EQ(e.number(3, 3), 6);
    EXPECT_EQ(e.number(1, 2), 0);
    EXPECT_EQ(korvel::semiband(f, e), 5);
}

TEST(KorvelNumbering, TopNodesOnOneBeamShareEquationOne) {
    Frame f = portal();
    add_beam(f, {2, 3});
    Equations e = korvel::number_equations(f);
    EXPECT_EQ(e.ni, 5);
    EXPECT_EQ(e.nb, 1);
    EXPECT_EQ(e.number(2, 1), 1);
    EXPECT_EQ(e.number(3, 1), 1);
    EXPECT_EQ(e.number(2, 2), 2);   // node equations 2..5
    EXPECT_EQ(e.number(3, 3), 5);
    EXPECT_EQ(korvel::semiband(f, e), 3);
}

TEST(KorvelNumbering, BeamWithANodeFixedHorizontallyIsFixedAndNotCounted) {
    Frame f = portal();
    f.code(3) = "100";
    add_beam(f, {2, 3});
    Equations e = korvel::number_equations(f);
    EXPECT_EQ(e.nb, 0);
    EXPECT_EQ(e.number(2, 1), 0);
    EXPECT_EQ(e.number(3, 1), 0);
    EXPECT_EQ(e.ni, 4);   // the y and rotation of nodes 2 and 3
}

TEST(KorvelNumbering, NodeOfTwoBeamsTakesTheLaterBeamAndSpringsAreNumberedLikeFreeDirections) {
    Frame f = portal();
    f.code(1) = "C1C";
    add_beam(f, {2, 3});
    add_beam(f, {3});
    Equations e = korvel::number_equations(f);
    EXPECT_EQ(e.nb, 2);
    EXPECT_EQ(e.number(2, 1), 1);
    EXPECT_EQ(e.number(3, 1), 2);
    EXPECT_EQ(e.number(1, 1), 3);
    EXPECT_EQ(e.number(1, 2), 0);
    EXPECT_EQ(e.number(1, 3), 4);
}

TEST(KorvelNumbering, ClampedMemberChangesNothingInTheSemiband) {
    Frame f = portal();
    f.member_count = 4;
    f.start(4) = 1;
    f.end(4) = 4;   // both ends fully fixed
    Equations e = korvel::number_equations(f);
    EXPECT_EQ(korvel::semiband(f, e), 5);
    f.member_count = 1;       // only the column 1-2: one node's equations 1..3
    EXPECT_EQ(korvel::semiband(f, e), 2);
}

// The numbering itself has no limit: a frame beyond the tables is numbered whole,
// and the count is checked by the run afterwards.
TEST(KorvelNumbering, FrameBeyondTheLimitIsNumberedWhole) {
    Frame f;
    f.node_count = 201;
    for (long i = 1; i <= f.node_count; ++i) f.code(i) = "000";
    const Equations e = korvel::number_equations(f);
    EXPECT_EQ(e.ni, 603);
    EXPECT_EQ(e.number(201, 3), 603);
}

}  // namespace
