// Refs to objects and components: valid until the destroy flush, empty after it, and never revived
// by a new object in the same slot.
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Marker : public Component {};

class ObjectTest : public testing_support::EngineTest {};

TEST_F(ObjectTest, RefsReadEmptyAfterTheFlushNotBefore) {
    GameObject* o = GameObject::Create("o");
    Ref<GameObject> objectRef(o);
    Ref<Marker> componentRef(o->AddComponent<Marker>());
    Ref<GameObject> other(GameObject::Create("other"));
    Destroy(o);
    EXPECT_TRUE(objectRef) << "valid until the flush";
    engine.RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(objectRef == Ref<GameObject>());
    Destroy(other.get());
    engine.RunFrames(1);
    EXPECT_FALSE(objectRef == other) << "two different dead references are not equal";
    // A slot reused by a new object does not revive an old reference.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

} // namespace
