#include "core/errors.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The stop of a break is being written when a second break comes: it must not raise
// again (an exception thrown while the first is handled would end the program).
TEST(Breaks, OnlyTheFirstBreakRaisesAndCarriesItsSignal) {
    telai::reset_failure_state();
    telai::note_break_request(SIGTERM);
    telai::note_break_request(SIGINT);
    try {
        telai::check_break();
        ADD_FAILURE() << "no break raised";
    } catch (const telai::FatalError& e) {
        EXPECT_STREQ(e.what(), "*Break*");
        EXPECT_EQ(e.signal, SIGTERM);
    }
    telai::note_break_request(SIGINT);
    EXPECT_NO_THROW(telai::check_break());
    telai::reset_failure_state();
    EXPECT_FALSE(telai::break_requested());
}

}  // namespace
