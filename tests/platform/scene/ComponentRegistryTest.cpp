// Components and named operations by name, and registering again.
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/AssetFixture.h"

#include <stdexcept>

using namespace platform;
using namespace scene_test;

namespace {

class ComponentRegistryTest : public AssetTest {};

TEST_F(ComponentRegistryTest, NamedOperationsAndComponentsByName) {
    GameObject* o = GameObject::Create("o");
    auto* probe = static_cast<Probe*>(ComponentRegistry::AddComponent(*o, "TestProbe"));
    ASSERT_EQ(o->GetComponent<Probe>(), probe);
    EXPECT_TRUE(probe->awoken); // attached outside a build: wakes at once
    EXPECT_EQ(ComponentRegistry::AddComponent(*o, "Nope"), nullptr);
    // The Transform can't be added by name, even to a live object. The call gives back null just
    // as it does for an unknown name.
    EXPECT_EQ(ComponentRegistry::AddComponent(*o, "Transform"), nullptr);

    EXPECT_TRUE(ComponentRegistry::CallMethod(*probe, "Ping"));
    EXPECT_EQ(probe->pings, 1);
    EXPECT_FALSE(ComponentRegistry::CallMethod(*probe, "Pong"));
    // A method name belongs to one component type, so "Ping" is refused on a type that was never
    // registered.
    EXPECT_FALSE(ComponentRegistry::CallMethod(*o->AddComponent<Unregistered>(), "Ping"));
}

// The fixture's constructor has registered everything once already. The pointer taken here must
// survive the second pass, since the registry is compared by address.
TEST_F(ComponentRegistryTest, RegisteringAgainChangesNothingAndNamesAreOneType) {
    const ComponentType* type = ComponentRegistry::Find("TestMarker");
    ASSERT_TRUE(type);
    RegisterTestComponents();
    EXPECT_EQ(ComponentRegistry::Find("TestMarker"), type);
    EXPECT_EQ(type->KnownFields(), "id");
    EXPECT_THROW(ComponentRegistry::Register<Unregistered>("TestMarker"), std::logic_error);
    // "enabled" can't be a component's own field name, because JSON uses that key to switch the
    // component itself on or off.
    EXPECT_THROW(ComponentRegistry::Register<Marker>("TestMarker").Field("enabled", &Marker::id),
                 std::logic_error);
}

} // namespace
