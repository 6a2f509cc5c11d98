// The engine's rotation and vector conventions, and its rounding helpers.
#include "platform/util/Math.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Math, RotationConventions) {
    // +90 about y takes +z to +x (clockwise seen from above).
    ExpectNear(Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    // z first, then x, then y: +90 about x sends +z down, and y leaves down alone.
    ExpectNear(Euler(90, 90, 0) * Vec3::forward, Vec3::down);
    ExpectNear(Euler(0, 0, 90) * Vec3::right, Vec3::up);
    // Read-back stays in [0, 360).
    ExpectNear(ToEuler(Euler(-30, 200, 10)), {330, 200, 10});
    ExpectNear(ToEuler(Euler(20, -45, 0)), {20, 315, 0});
}

TEST(Math, LookRotation) {
    ExpectNear(LookRotation({1, 0, 0}) * Vec3::forward, Vec3::right);
    ExpectNear(LookRotation({0, 0, 0}) * Vec3::forward, Vec3::forward);
    ExpectNear(LookRotation({0, 2, 0}) * Vec3::forward, Vec3::up); // parallel to up: shortest arc
}

TEST(Math, MoveTowardsAndSmoothDamp) {
    ExpectNear(MoveTowards({0, 0, 0}, {0, 0, 1}, 2), {0, 0, 1});
    ExpectNear(MoveTowards({0, 0, 0}, {0, 0, 10}, 2), {0, 0, 2});
    ExpectNear(MoveTowards({0, 0, 0}, {0, 0, 10}, -1), {0, 0, -1});
    // Smooth damp never overshoots and arrives with zero velocity.
    float v = 0, x = 0;
    for (int i = 0; i < 200; ++i) {
        x = SmoothDamp(x, 1, v, 0.3f, 1e30f, 1.0f / 60);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    Vector3 vv{0, 0, 0};
    EXPECT_EQ(SmoothDamp(Vector3(0, 0, 0), Vector3(0, 0, 1), vv, 0.3f, 1e30f, 0.0f), Vector3(0, 0, 0));
}

TEST(Math, RoundingHelpersRoundHalfToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2},
                                           {-2.5f, -2}, {3.5f, 4}, {2.6f, 3}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(RoundToInt(value), expected) << value;
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(CeilToInt(0.1f), 1);
}

} // namespace
