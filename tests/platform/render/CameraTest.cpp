// Where the camera matrices put known points: the world is left-handed and must not come out
// mirrored, above stays above, and points behind the camera say so.
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

TEST(CameraTest, ProjectsKnownPointsWithoutMirroring) {
    const Camera lens;
    // The play scene's camera: up and behind, pitched 45 degrees down.
    const Vector3 eye(0, 12, -10);
    const Quaternion pitch = Euler(45, 0, 0);
    const ViewCamera camera = ViewCamera::Make(eye, pitch, lens, static_cast<float>(kWidth) / kHeight);
    const Vector3 ahead = eye + pitch * Vec3::forward * 10.0f;

    struct Case {
        const char* what;
        Vector3 world;
        int side;   // -1 left half, 0 centre column, +1 right half
        int height; // -1 lower half, 0 centre row, +1 upper half
    } cases[] = {
        {"straight ahead", ahead, 0, 0},
        {"world +x is screen right", ahead + Vector3(2, 0, 0), 1, 0},
        {"world -x is screen left", ahead + Vector3(-2, 0, 0), -1, 0},
        {"the camera's up is screen up", ahead + pitch * Vec3::up * 2.0f, 0, 1},
        {"nearer on the floor is lower", Vector3(0, 0, 0), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 s = camera.WorldToScreen(c.world, kWidth, kHeight);
        EXPECT_GT(s.z, 0) << "in front of the camera";
        const float dx = s.x - kWidth / 2.0f, dy = s.y - kHeight / 2.0f;
        EXPECT_EQ(std::abs(dx) < 0.5f ? 0 : dx > 0 ? 1 : -1, c.side) << dx;
        EXPECT_EQ(std::abs(dy) < 0.5f ? 0 : dy > 0 ? 1 : -1, c.height) << dy;
    }
    EXPECT_NEAR(camera.WorldToScreen(ahead, kWidth, kHeight).z, 10, 1e-3f);
    EXPECT_LT(camera.WorldToScreen(eye - pitch * Vec3::forward, kWidth, kHeight).z, 0) << "behind the camera";
}

TEST(CameraTest, FieldOfViewSpansTheScreenHeight) {
    Camera lens;
    lens.fieldOfView = 90;
    const ViewCamera camera = ViewCamera::Make({0, 0, 0}, kIdentity, lens, 1);
    // At 90 degrees a point at 45 degrees above the axis lies on the top edge.
    EXPECT_NEAR(camera.WorldToScreen({0, 5, 5}, 100, 100).y, 100, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreen({0, -5, 5}, 100, 100).y, 0, 1e-3f);
}

TEST(CameraTest, LensShiftMovesThePictureNotTheCamera) {
    Camera lens;
    lens.lensShift = {0.1f, 0.15f};
    const ViewCamera camera = ViewCamera::Make({0, 0, 0}, kIdentity, lens, 1);
    // What the camera looks at shows 15% of the height below the centre and 10% of the width left of
    // it, at every depth; the distance in front of the camera is unchanged.
    for (float depth : {2.0f, 30.0f}) {
        const Vector3 s = camera.WorldToScreen({0, 0, depth}, 100, 100);
        EXPECT_NEAR(s.x, 40, 1e-3f);
        EXPECT_NEAR(s.y, 35, 1e-3f) << "from the bottom";
        EXPECT_NEAR(s.z, depth, 1e-3f);
    }
}

} // namespace
