// The seedable random source: range ends, swapped ends, and one sequence per seed on every build.
#include "platform/util/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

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

// The browser and phone builds use another standard library, whose integer distribution draws
// other numbers: these are the draws of seed 7 wherever the game runs.
TEST(Random, IntegersOfASeedAreTheSameOnEveryBuild) {
    struct Range {
        int low, high;
        std::vector<int> draws;
    };
    const Range ranges[] = {
        {0, 3, {2, 2, 0, 2, 0, 0}},
        {0, 100, {83, 90, 25, 71, 75, 59}},
        {-5, 5, {-2, -2, 3, -2, 4, 4}},
        {0, 2000000000, {1733085021, 535222726, 1241123151, 584638979, 86442450, 66896591}},
    };
    Random random(7);
    for (const Range& r : ranges) {
        std::vector<int> drawn;
        for (size_t i = 0; i < r.draws.size(); ++i)
            drawn.push_back(random.NextInt(r.low, r.high));
        EXPECT_EQ(drawn, r.draws) << r.low << " to " << r.high;
    }
}

// Its length is drawn before its direction on every compiler, not in the order a product's
// operands happen to be evaluated.
TEST(Random, APointInsideTheSphereDrawsItsLengthBeforeItsDirection) {
    Random drawn(7), byHand(7);
    const float length = std::cbrt(byHand.NextFloat(0, 1));
    const Vector3 direction = byHand.NextOnUnitSphere();
    EXPECT_EQ(drawn.NextInsideUnitSphere(), direction * length);
}

} // namespace
