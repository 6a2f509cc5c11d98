// The follow camera and the face-the-camera helper.
#include "level_objects/FixedFollowCamera.h"
#include "level_objects/FaceToCamera.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class FollowCameraTest : public testing_support::EngineTest {
protected:
    // The target stays at the origin until a test moves it, so the offset measured from it equals
    // the camera's own position, (0, 10, -8).
    FollowCameraTest() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 10, -8});
        camera = cam->AddComponent<FixedFollowCamera>();
        target = GameObject::Create("camerTarget")->transform();
        look = GameObject::Create("lookTarget")->transform();
        look->SetPosition({0, 0, 5});
    }
    FixedFollowCamera* camera;
    Transform* target;
    Transform* look;
};

TEST_F(FollowCameraTest, AStillTargetLeavesTheCameraWhereItIs) {
    camera->SetMessage(target, look);
    engine.RunFrames(30);
    EXPECT_TRUE(Approximately(camera->transform()->position(), Vector3(0, 10, -8)));
    EXPECT_TRUE(Approximately(camera->offset, Vector3(0, 10, -8)));
    // The camera aims at look, not at target: (0, 0, 5) - (0, 10, -8) = (0, -10, 13), where aiming
    // at target would give (0, -10, 8).
    EXPECT_TRUE(Approximately(camera->transform()->forward(), Normalized(Vector3(0, -10, 13))));
}

TEST_F(FollowCameraTest, AFrozenAxisKeepsItsValueWhileTheTargetClimbs) {
    camera->freazeY = true;
    camera->SetMessage(target, look);
    // With the offset (0, 10, -8) a free camera would settle at (0, 15, 12); freazeY holds y at 10
    // while z still follows to 12.
    target->SetPosition({0, 5, 20});
    engine.RunFrames(240);
    EXPECT_FLOAT_EQ(camera->transform()->position().y, 10.0f);
    EXPECT_NEAR(camera->transform()->position().z, 12.0f, 1e-3f);
}

TEST_F(FollowCameraTest, ZeroSmoothTimeArrivesWithinOneFrame) {
    camera->smoothTime = 0;
    camera->SetMessage(target, look);
    target->SetPosition({3, 0, 4});
    engine.RunFrames(1);
    // Target plus offset, (3, 0, 4) + (0, 10, -8), is (3, 10, -4). The copy is kept to compare
    // with after FollowEnd.
    const Vector3 arrived = camera->transform()->position();
    EXPECT_LT(Distance(arrived, Vector3(3, 10, -4)), 1e-3f);
    camera->FollowEnd();
    target->SetPosition({9, 0, 9});
    engine.RunFrames(5);
    EXPECT_EQ(camera->transform()->position(), arrived) << "no follow after FollowEnd";
}

} // namespace
