// placeholder, filled once the frame runs end to end
#include <gtest/gtest.h>
