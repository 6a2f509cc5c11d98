// The seedable random source: range ends, swapped ends and one sequence per seed.
#include "platform/util/Random.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Random, RangesAndSeeds) {
    Random a(42), b(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = a.NextInt(0, 3);
        EXPECT_EQ(n, b.NextInt(0, 3)) << "same seed, same sequence";
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "upper end excluded";
        sawLow |= n == 0;
        const float f = a.NextFloat(2, -2); // swapped ends
        b.NextFloat(2, -2);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(glm::length(a.NextInsideUnitCircle()), 1.0f + 1e-6f);
        b.NextInsideUnitCircle();
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(a.NextInt(5, 5), 5);
}

} // namespace
