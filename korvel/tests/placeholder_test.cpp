/*
 * An empty test: it passes whenever it runs, proving only that compiling and linking succeeded.
 */
#include <gtest/gtest.h>
TEST(Korvel, Builds) {}
