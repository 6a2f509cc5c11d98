// Finding objects and components through the hierarchy, and destruction on the game clock.
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Marker : public Component {};

class GameObjectTest : public testing_support::EngineTest {};

TEST_F(GameObjectTest, FindsSkipInactiveObjectsUnlessAsked) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", hidden->transform());
    leaf->AddComponent<Marker>();
    leaf->SetTag("Player");
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);

    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("Root/Hidden/Leaf"), leaf);
    EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leaf->GetComponent<Marker>());
}

TEST_F(GameObjectTest, TimedDestroyUsesGameTime) {
    GameObject* doomed = GameObject::Create("doomed");
    Ref<GameObject> ref(doomed);
    Destroy(doomed, 0.25f);
    engine.RunFrames(14);
    EXPECT_TRUE(ref);
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
}

} // namespace
