// The chain's doubles in the fixed layout: rounded half away from zero on the
// double's exact value, carries through the whole digits, no sign on a zero.
#include "seismic_figures.h"

#include <gtest/gtest.h>

namespace {

TEST(TelaiSeismicFigures, FixedRoundsTheExactValueHalfAwayFromZero) {
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {{0.125, 2, "0.13"},     // a tie, exact in binary: away from zero
                 {2.675, 2, "2.67"},     // 2.67499999999999982236431605997495353221893310546875
                 {-0.125, 2, "-0.13"},  {9.9996, 3, "10.000"}, {999.5, 0, "1000"}, {-0.0004, 3, "0.000"},
                 {0.2055783699, 4, "0.2056"}, {114.80524, 2, "114.81"}, {3.0, 0, "3"}};
    for (const auto& c : cases) EXPECT_EQ(catena::fixed(c.v, c.decimals), c.text) << c.v;
}

TEST(TelaiSeismicFigures, BoundsAreWrittenApart) {
    EXPECT_EQ(catena::decimals_apart(1.32, 1.17, 2), 2);
    EXPECT_EQ(catena::decimals_apart(1.1721, 1.1714, 2), 3);   // 1.17 and 1.17 would read as equal
    EXPECT_EQ(catena::decimal_value(3.2f), 3.2);                // the decimal of the file, not 3.2000000477
}

}  // namespace
