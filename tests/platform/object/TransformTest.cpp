// Placement through the parent chain: reparenting and turning about a point.
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, ReparentingKeepsWorldPlacementAndFollowsActivity) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({10, 0, 5});
    b->transform()->SetParent(a->transform());
    EXPECT_TRUE(Approximately(b->transform()->position(), Vector3(10, 0, 5)));
    // +90 about y takes local +z to world +x, so world +z is local -x.
    EXPECT_TRUE(Approximately(b->transform()->localPosition(), Vector3(-5, 0, 0)));

    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform()->SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndHeading) {
    Transform* t = GameObject::Create("runner")->transform();
    t->SetPosition({5, 0, 10});
    t->RotateAround({0, 0, 10}, Vec3::up, 90);
    EXPECT_TRUE(Approximately(t->position(), Vector3(0, 0, 5)));
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 1e-3f);
}

} // namespace
