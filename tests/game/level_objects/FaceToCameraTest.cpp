// A label that faces the camera takes the main camera's rotation.
#include "level_objects/FaceToCamera.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The main camera, as a play scene has it.
class FaceToCameraTest : public testing_support::EngineTest {
protected:
    FaceToCameraTest() {
        camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 10, -8});
    }
    GameObject* camera;
};

TEST_F(FaceToCameraTest, FaceToCameraCopiesTheCameraRotation) {
    camera->transform()->SetEulerAngles({30, 45, 0});
    Transform* label = GameObject::Create("label")->transform();
    label->gameObject()->AddComponent<FaceToCamera>();
    engine.RunFrames(1);
    EXPECT_TRUE(Approximately(label->rotation(), camera->transform()->rotation()));
}

} // namespace
