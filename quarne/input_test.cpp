// The extent of the frame positions found while they are read.
#include <gtest/gtest.h>

#include "input.h"

namespace quarne {
namespace {

TEST(QuarneExtentOfFrames, IsLargestMinusSmallestPosition) {
    ExtentSearch e;
    e.see(3);
    EXPECT_EQ(e.extent(), 0.0f);                  // a single frame: no extent
    e.see(-2);
    e.see(7.5f);
    EXPECT_EQ(e.extent(), 9.5f);
}

}  // namespace
}  // namespace quarne
