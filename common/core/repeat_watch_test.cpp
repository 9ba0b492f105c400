#include "core/repeat_watch.h"

#include <gtest/gtest.h>

namespace {

// Values that run in from 0 for `lead` sweeps, then repeat with `period`: the watch
// names the period within three times the sweeps of lead and period, and never
// before the values have come back.
TEST(RepeatWatch, FindsACycleOfAnyLengthAfterAnyLeadIn) {
    struct Case {
        long lead, period;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 3}, Case{37, 1}, Case{2, 17}, Case{100, 64}}) {
        float values[2] = {0.0f, 0.0f};
        telai::RepeatWatch watch;
        watch.watch(values, sizeof values);
        long found = 0, sweep = 0;
        while (found == 0 && sweep < 10 * (c.lead + c.period) + 10) {
            ++sweep;
            const long phase = sweep < c.lead ? sweep : c.lead + (sweep - c.lead) % c.period;
            values[0] = static_cast<float>(phase);
            values[1] = -static_cast<float>(phase) / 8;
            found = watch.period_after_sweep();
        }
        EXPECT_EQ(found, c.period) << c.lead << " " << c.period;
        EXPECT_GE(sweep, c.lead + c.period) << c.lead << " " << c.period;
        EXPECT_LE(sweep, 3 * (c.lead + c.period) + 1) << c.lead << " " << c.period;
    }
}

// A zero that changes its sign is another value: the bits are compared.
TEST(RepeatWatch, TellsMinusZeroFromZero) {
    float value = 0.0f;
    telai::RepeatWatch watch;
    watch.watch(&value, sizeof value);
    value = -0.0f;
    EXPECT_EQ(watch.period_after_sweep(), 0);
}

}  // namespace
