// Layer names and the collision matrix from ProjectSettings, broken settings, and the fields the
// physics components offer to templates.
#include "platform/object/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

using namespace platform;

namespace {

class PhysicsLayers : public testing_support::EngineTest {};

TEST_F(PhysicsLayers, ProjectSettingsNameTheGameLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Enermy"), 9);
    EXPECT_EQ(LayerMask::LayerToName(13), "Slope");
    EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
    EXPECT_EQ(LayerMask::GetMask("Player", "Ground"), (1 << 8) | (1 << 11));
    EXPECT_FALSE(log.ContainsSubstring("ProjectSettings"));
    EXPECT_EQ(LayerMask::GetMask("Player", "Nobody"), 1 << 8);
    EXPECT_TRUE(log.Contains("LayerMask::GetMask: no layer is named 'Nobody'"));
}

// Two kinematic triggers overlapping on ignored layers; one moves to Default later.
TEST_F(PhysicsLayers, IgnoredPairsNeverMeetUntilALayerChanges) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    for (GameObject* o : {a, b}) {
        o->SetLayer(LayerMask::NameToLayer("Enermy"));
        o->AddComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<SphereCollider>()->isTrigger = true;
    }
    struct Counter : Component {
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    auto* counter = a->AddComponent<Counter>();
    for (int i = 0; i < 3; ++i)
        engine.Step(0.02f);
    EXPECT_EQ(counter->enters, 0);
    b->SetLayer(0);
    engine.Step(0.02f);
    EXPECT_EQ(counter->enters, 1);
}

struct SettingsCase {
    const char* name;
    const char* text;
    const char* error; // "" for none
    bool enermyMeetsPlayer;
};
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsLayerSettings : public PhysicsLayers, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PhysicsLayerSettings, BrokenSettingsSayWhereAndFallBack) {
    const SettingsCase& c = GetParam();
    const LayerSettings settings = LayerSettings::Parse(c.text, "ProjectSettings.json");
    if (*c.error) {
        EXPECT_TRUE(log.ContainsSubstring(c.error)) << (log.lines().empty() ? "" : log.lines()[0].text);
    } else {
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
    EXPECT_EQ(settings.LayerToName(0), "Default");
    EXPECT_EQ(settings.Collides(8, 9), c.enermyMeetsPlayer);
    EXPECT_EQ(settings.Collides(9, 8), c.enermyMeetsPlayer);
    EXPECT_TRUE(settings.Collides(8, 8));
}

const SettingsCase kSettingsCases[] = {
    {"Valid", R"({"layers": {"8": "Player", "9": "Enermy"}, "ignoredLayerPairs": [["Player", "Enermy"]]})",
     "", false},
    {"BrokenJson", R"({"layers": )", "ProjectSettings.json: broken JSON at line 1, column 12", true},
    {"NotAnObject", "[]", "ProjectSettings.json: top level: expected an object, found an array of 0 values",
     true},
    {"LayersNotAnObject", R"({"layers": 5})",
     "'layers': expected an object of layer numbers to names, found the number 5", true},
    // The bad entry goes; the pair naming layers that are still there holds.
    {"LayerOutOfRange",
     R"({"layers": {"8": "Player", "9": "Enermy", "40": "Far"},
         "ignoredLayerPairs": [["Player", "Enermy"]]})",
     "ProjectSettings.json: layers.\"40\": a layer number goes from 0 to 31; entry skipped", false},
    {"LayerNameNotText", R"({"layers": {"8": 3}})",
     "layers.\"8\": expected a name, found the number 3; entry skipped", true},
    {"PairNamesUnknownLayer",
     R"({"layers": {"8": "Player", "9": "Enermy"},
         "ignoredLayerPairs": [["Player", "Enermy"], ["Player", "Nobody"]]})",
     "ProjectSettings.json: ignoredLayerPairs[1]: no layer is named 'Nobody'; every layer collides", true},
    {"PairOfOne", R"({"layers": {"8": "Player"}, "ignoredLayerPairs": [["Player"]]})",
     "ignoredLayerPairs[0]: expected two layer names, found an array of 1 value; every layer collides", true},
    {"PairsNotAList", R"({"ignoredLayerPairs": {}})", "'ignoredLayerPairs': expected a list", true},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsLayerSettings, ::testing::ValuesIn(kSettingsCases),
                         testing_support::CaseName());

TEST(PhysicsComponents, RegisteredWithTheirFields) {
    RegisterPhysicsComponents();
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
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.json;
        }
    }
}

} // namespace
