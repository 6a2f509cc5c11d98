// Capsules dropped onto a ground box come to rest on its surface, lying or standing: the contact
// points come from the capsule-box test that stands in for Bullet's general one.
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "support/EngineFixture.h"

#include <vector>

using namespace platform;

namespace {

// Capsules of radius 0.25 and height 1 dropped onto a ground box come to rest on it.
class PhysicsCapsuleOnBox : public testing_support::EngineTest {};

TEST_F(PhysicsCapsuleOnBox, RestsOnTheSurface) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    struct Drop {
        CapsuleDirection direction;
        float restingY;
    };
    const Drop drops[] = {
        {CapsuleDirection::Y, 0.5f}, {CapsuleDirection::X, 0.25f}, {CapsuleDirection::Z, 0.25f}};
    std::vector<Transform*> bodies;
    float x = -4;
    for (const Drop& d : drops) {
        GameObject* o = GameObject::Create("capsule");
        o->transform()->SetPosition({x += 3, 1.5f, 0});
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 1;
        capsule->direction = d.direction;
        o->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
        bodies.push_back(o->transform());
    }
    engine.RunFrames(120);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->position().y, drops[i].restingY, 0.01f) << "capsule " << i;
}

} // namespace
