// The physics components as templates name them: their fields, and the constraints field read from
// a name, a list of names or the flags' number.
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace platform;

namespace {

// Runs without the engine fixture: registration and field reading are called directly. The first
// test looks the components up by name and compares field lists as text, so the order of the
// fields counts as well. The second feeds parsed JSON to the field reader and checks its result,
// value and error.
TEST(PhysicsComponents, RegisteredWithTheirFields) {
    RegisterPhysicsComponents();
    // A second registration must do no harm; the lookups below run after both calls.
    RegisterPhysicsComponents();
    const ComponentType* capsule = ComponentRegistry::Find("CapsuleCollider");
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->KnownFields(), "center, isTrigger, radius, height, direction");
    EXPECT_EQ(ComponentRegistry::Find("Rigidbody")->KnownFields(),
              "mass, useGravity, isKinematic, drag, angularDrag, constraints");
    EXPECT_NE(ComponentRegistry::Find("SphereCollider"), nullptr);
    EXPECT_NE(ComponentRegistry::Find("BoxCollider"), nullptr);
}

struct ConstraintCase {
    const char* json;
    bool ok;
    RigidbodyConstraints value;
    const char* error;
};

TEST(PhysicsComponents, ConstraintsReadFromNamesListsOrFlags) {
    using C = RigidbodyConstraints;
    // 116 is 64 + 32 + 16 + 4, four flags in one number. 3 is refused because it is odd: its
    // lowest bit is no flag. Elements in errors are counted from 0.
    const ConstraintCase cases[] = {
        {R"("FreezeRotation")", true, C::FreezeRotation, ""},
        {R"(["FreezePositionX", "FreezePositionZ", "FreezeRotation"])", true,
         C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation, ""},
        {"116", true, C::FreezeRotation | C::FreezePositionY, ""},
        {"0", true, C::None, ""},
        {"3", false, C::None, "expected constraint flags (even numbers from 0 to 126), found the number 3"},
        {R"("FreezeSideways")", false, C::None,
         "expected a constraint name (FreezePositionX ... FreezeAll), found 'FreezeSideways'"},
        {R"(["FreezePositionX", 2])", false, C::None,
         "element 1: expected a constraint name (FreezePositionX ... FreezeAll), found the number 2"},
    };
    for (const ConstraintCase& c : cases) {
        RigidbodyConstraints value = C::None;
        std::string error;
        EXPECT_EQ(FieldTraits<RigidbodyConstraints>::Read(nlohmann::json::parse(c.json), value, error), c.ok)
            << c.json;
        EXPECT_EQ(error, c.error) << c.json;
        // After a failed read only the result and the error are checked; the value is left open.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.json;
        }
    }
}

} // namespace
