// The code's rule for the modes of the response-spectrum analysis.
#include "sisma/mode_selection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Ratios {
    double x, y, rotation;
};

// Only the mass ratios are filled in, because select_modes reads nothing else of a mode.
std::vector<sisma::Mode> modes(const std::vector<Ratios>& ratios) {
    std::vector<sisma::Mode> list;
    for (const Ratios& r : ratios) {
        sisma::Mode m;
        m.mass_ratio = {r.x, r.y, r.rotation};
        list.push_back(m);
    }
    return list;
}

TEST(ModeSelection, TakesEnoughModesForTheCumulativeMassAndEverySignificantOne) {
    struct Case {
        const char* what;
        std::vector<Ratios> ratios;
        double required;
        long modes_used, for_cumulative, last_significant;
    };
    // In the first case both sums stand at 0.86 after three modes, which meets 0.85 but not 0.90;
    // the fourth mode, with 0.10, is significant and raises the count to 4 under either code. In
    // the third case the sums are enough after two modes, but the sixth still has 0.06 along y, so
    // all six are taken, the small third and fourth included.
    const std::vector<Case> cases = {
        {"x and y reach 85 % with the third mode",
         {{0.80, 0, 0.05}, {0, 0.78, 0.04}, {0.06, 0.08, 0.70}, {0.10, 0.10, 0.10}, {0.04, 0.04, 0.11}},
         sisma::ntc2018_cumulative_mass_ratio, 4, 3, 4},
        {"the same building under Eurocode 8 needs 90 %",
         {{0.80, 0, 0.05}, {0, 0.78, 0.04}, {0.06, 0.08, 0.70}, {0.10, 0.10, 0.10}, {0.04, 0.04, 0.11}},
         sisma::ec8_cumulative_mass_ratio, 4, 4, 4},
        {"a later mode above 5 % along y is taken with those before it",
         {{0.90, 0, 0}, {0, 0.86, 0}, {0.04, 0, 0.9}, {0.03, 0.02, 0}, {0.02, 0.06, 0.05}, {0.01, 0.06, 0.05}},
         sisma::ntc2018_cumulative_mass_ratio, 6, 2, 6},
        {"exactly 5 % is not more than 5 %; rotation is not counted",
         {{0.88, 0.02, 0}, {0.02, 0.88, 0}, {0, 0, 0.95}, {0.05, 0.05, 0.05}, {0.05, 0.05, 0}},
         sisma::ntc2018_cumulative_mass_ratio, 2, 2, 2},
        {"85 % reached but for the last digit of the sum (0.1 + 0.57 + 0.18)",
         {{0.1, 0.1, 0}, {0.57, 0.57, 0}, {0.18, 0.18, 0}, {0.15, 0.15, 0}},
         sisma::ntc2018_cumulative_mass_ratio, 4, 3, 4},
    };
    for (const Case& c : cases) {
        const sisma::ModeSelection s = sisma::select_modes(modes(c.ratios), c.required);
        EXPECT_EQ(s.modes_used, c.modes_used) << c.what;
        EXPECT_EQ(s.for_cumulative, c.for_cumulative) << c.what;
        EXPECT_EQ(s.last_significant, c.last_significant) << c.what;
        // The expected sums run over the case's own count, so a wrong modes_used from the function
        // cannot make this loop read past the end of the ratios. They add in the same order as
        // select_modes.
        double x = 0, rotation = 0;
        for (long j = 0; j < c.modes_used; ++j) {
            x += c.ratios[static_cast<std::size_t>(j)].x;
            rotation += c.ratios[static_cast<std::size_t>(j)].rotation;
        }
        EXPECT_DOUBLE_EQ(s.cumulative.x, x) << c.what;
        EXPECT_DOUBLE_EQ(s.cumulative.rotation, rotation) << c.what;
    }
}

}  // namespace
