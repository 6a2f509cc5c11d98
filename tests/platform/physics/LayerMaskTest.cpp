// Layer names and the collision matrix from ProjectSettings, and broken settings that say where
// they are wrong and fall back.
#include "platform/physics/LayerMask.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <ostream>
#include <string>

using namespace platform;

namespace {

// Two routes into the layer settings are tested: the static LayerMask calls and the physics step,
// which use the project's own settings, and LayerSettings::Parse, which gets its text from a table
// and returns a separate object. Errors are looked for in the fixture's log, since parsing reports
// there and still returns usable settings. The table fixes how much an error costs: a bad layer
// entry is dropped alone, while a bad pair drops the whole pair list and lets every layer collide.
class PhysicsLayers : public testing_support::EngineTest {};

TEST_F(PhysicsLayers, ProjectSettingsNameTheGameLayers) {
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Enermy"), 9);
    EXPECT_EQ(LayerMask::LayerToName(13), "Slope");
    EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
    EXPECT_EQ(LayerMask::GetMask("Player", "Ground"), (1 << 8) | (1 << 11));
    EXPECT_FALSE(log.ContainsSubstring("ProjectSettings"));
    // An unknown name adds no bit and is logged; the known name still counts, so the mask is 256.
    EXPECT_EQ(LayerMask::GetMask("Player", "Nobody"), 1 << 8);
    EXPECT_TRUE(log.Contains("LayerMask::GetMask: no layer is named 'Nobody'"));
}

// Two kinematic triggers overlapping on ignored layers; one moves to Default later.
TEST_F(PhysicsLayers, IgnoredPairsNeverMeetUntilALayerChanges) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    for (GameObject* o : {a, b}) {
        // Both objects share one layer, so the test needs project settings that ignore this layer
        // against itself.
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
    // Neither object moves; the layer change alone has to make the physics world look at the pair
    // again, and the next step brings the enter.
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
        // The message is evaluated only when the check fails, so lines()[0] exists by then.
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
    EXPECT_EQ(settings.LayerToName(0), "Default");
    // Asked both ways round, as the settings name the pair in one order only.
    EXPECT_EQ(settings.Collides(8, 9), c.enermyMeetsPlayer);
    EXPECT_EQ(settings.Collides(9, 8), c.enermyMeetsPlayer);
    EXPECT_TRUE(settings.Collides(8, 8));
}

// In BrokenJson the text is 11 characters long, so the parser runs out at column 12. In
// PairNamesUnknownLayer the first pair is valid, yet 8 and 9 collide, because the second pair's
// error discards the list.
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

} // namespace
