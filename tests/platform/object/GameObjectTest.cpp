// Finding objects and components through the hierarchy, deactivation, and destruction on the game
// clock.
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class Marker : public Component {};

// A class hierarchy with an interface beside Component, for the by-class look-ups.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int Greet() const = 0;
};
class Base : public Component {};
// Greeter is a second base, so its part of the object lies at another address than the Component
// part. A look-up by Greeter has to convert the pointer, not just reinterpret it.
class Derived : public Base, public Greeter {
public:
    int Greet() const override { return 7; }
};

class GameObjectTest : public testing_support::EngineTest {};

TEST_F(GameObjectTest, GetComponentFindsAClassItsBasesAndInterfacesOnEveryObjectOfThatClass) {
    // The answers are remembered per class: the second object of each class must get them right too.
    for (int round = 0; round < 2; ++round) {
        GameObject* o = GameObject::Create("O");
        auto* marker = o->AddComponent<Marker>();
        auto* derived = o->AddComponent<Derived>();
        EXPECT_EQ(o->GetComponent<Marker>(), marker);
        EXPECT_EQ(o->GetComponent<Derived>(), derived);
        EXPECT_EQ(o->GetComponent<Base>(), derived);
        ASSERT_NE(o->GetComponent<Greeter>(), nullptr);
        // The virtual call proves that the returned pointer was converted properly; a non-null
        // check alone would not.
        EXPECT_EQ(o->GetComponent<Greeter>()->Greet(), 7);
        EXPECT_EQ(o->GetComponent<Component>(), o->transform()) << "the Transform comes first";
        // Derived is matched once through its base, and neither Marker nor the Transform is
        // counted.
        EXPECT_EQ(o->GetComponents<Base>().size(), 1u);

        GameObject* plain = GameObject::Create("Plain");
        plain->AddComponent<Marker>();
        // A remembered answer belongs to the class of the component asked: the match found for
        // Derived above must not leak to an object holding a Marker.
        EXPECT_EQ(plain->GetComponent<Base>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Greeter>(), nullptr);
    }
}

TEST_F(GameObjectTest, FindsSkipInactiveObjectsUnlessAsked) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", hidden->transform());
    leaf->AddComponent<Marker>();
    leaf->SetTag("Player");
    // Only the middle object is switched off. The leaf's own flag stays on, so the look-ups below
    // have to take its ancestors into account.
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);

    hidden->SetActive(true);
    // A path with slashes names each step from the root down, while the earlier look-up used the
    // bare name.
    EXPECT_EQ(GameObject::Find("Root/Hidden/Leaf"), leaf);
    EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
    // The search begins at the object itself, so the leaf's own Marker is found before any parent
    // is tried.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leaf->GetComponent<Marker>());
}

TEST_F(GameObjectTest, TimedDestroyUsesGameTime) {
    GameObject* doomed = GameObject::Create("doomed");
    Ref<GameObject> ref(doomed);
    Destroy(doomed, 0.25f);
    // 0.25 s is 15 frames of 1/60 s: the object is still there after 14 and gone after the next.
    engine.RunFrames(14);
    EXPECT_TRUE(ref);
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
}

// Notes its object's name when disabled, and may hide another object from there.
class HidesOnDisable : public Component {
public:
    // Used without a null check, so it must be set before the first disable and its list must
    // outlive every later one.
    std::vector<std::string>* disabled = nullptr;
    GameObject* alsoHide = nullptr;
    void OnDisable() override {
        disabled->push_back(gameObject()->name());
        // The name is noted before the other tree is hidden, so the nested names follow this one
        // in the list.
        if (alsoHide) alsoHide->SetActive(false);
    }
};

// Hiding "other" from a's hook starts a second deactivation while the first is still walking
// outer's children. The list must show the nested one finishing, then the walk going on to b:
// outer, a, other, c, b.
TEST_F(GameObjectTest, ADisableHookHidingAnotherTreeLeavesTheOuterDeactivationWhole) {
    std::vector<std::string> disabled;
    GameObject* outer = GameObject::Create("outer");
    GameObject* a = GameObject::Create("a", outer->transform());
    GameObject* b = GameObject::Create("b", outer->transform());
    GameObject* other = GameObject::Create("other");
    GameObject* c = GameObject::Create("c", other->transform());
    for (GameObject* o : {outer, a, b, other, c})
        o->AddComponent<HidesOnDisable>()->disabled = &disabled;
    a->GetComponent<HidesOnDisable>()->alsoHide = other;

    // The second round shows that the nested hiding left no state behind that would spoil the next
    // deactivation.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        disabled.clear();
        outer->SetActive(false);
        EXPECT_EQ(disabled, (std::vector<std::string>{"outer", "a", "other", "c", "b"}));
        for (GameObject* o : {outer, a, b, other, c})
            EXPECT_FALSE(o->activeInHierarchy()) << o->name();
        outer->SetActive(true);
        // "other" is a root of its own, so showing outer does not bring it back.
        other->SetActive(true);
    }
    // Hidden again before the engine goes, so that no hook writes to the gone list.
    outer->SetActive(false);
    other->SetActive(false);
}

} // namespace
