// Doors from their template: only the first lead through takes the factor, and a hidden door waits,
// then shrinks away.
#include "level_objects/Mutiple.h"
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/physics/Collider.h"
#include "support/CaseName.h"

#include <optional>
#include <string>
#include <vector>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

struct DoorCase {
    const char* name;
    std::optional<int> factor; // what the level controller arms it with; none: never armed
    const char* label;
    std::string firstLeadCall;
};

class DoorTest : public LevelObjectTest, public testing::WithParamInterface<DoorCase> {};

TEST_P(DoorTest, OnlyTheFirstLeadThroughTheDoorGetsItsFactor) {
    const DoorCase& c = GetParam();
    RecordingCrowd* crowd = Crowd("Crowd");
    RecordingCrowd* later = Crowd("Later");
    GameObject* doorObject = Place("Door", {0, 0, 10});
    auto* door = doorObject->GetComponent<Mutiple>();
    // Without a factor IninDoor is skipped and the label must stay empty; the first lead's call
    // then carries 0.
    if (c.factor) door->IninDoor(*c.factor);
    EXPECT_EQ(door->doorText->text, c.label);

    // The follower stays at x = -2 while the lead comes in at x = 2, so the lead's call also
    // proves that an earlier member without isLead leaves the door ready.
    MemberAt("Follower", crowd, *doorObject->transform())->transform()->Translate({-2, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(crowd->calls, std::vector<std::string>{}) << "members behind the lead ignore doors";

    MemberAt("Lead", crowd, *doorObject->transform(), true)->transform()->Translate({2, 0, 0});
    engine.RunFrames(3);
    // Comparing the whole list also rejects a second call during these three frames.
    EXPECT_EQ(crowd->calls, std::vector<std::string>{c.firstLeadCall});
    EXPECT_FALSE(doorObject->GetComponent<Collider>()->enabled());

    MemberAt("LaterLead", later, *doorObject->transform(), true);
    engine.RunFrames(3);
    EXPECT_EQ(later->calls, std::vector<std::string>{}) << "a used door has no volume";
    // The factor is cleared as well as the collider switched off, so the door reads 0 whatever it
    // was armed with.
    EXPECT_EQ(door->GetMutiple(), 0);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorTest,
                         testing::Values(DoorCase{"Armed3", 3, "x3", "MultipleGroup 3"},
                                         DoorCase{"Armed10", 10, "x10", "MultipleGroup 10"},
                                         DoorCase{"NeverArmed", std::nullopt, "", "MultipleGroup 0"}),
                         testing_support::CaseName());

TEST_F(LevelObjectTest, HiddenDoorWaitsThenShrinksAwayAndIsHidden) {
    GameObject* door = Place("Door");
    door->GetComponent<Mutiple>()->Hide();
    RunUntil(0.3f);
    EXPECT_EQ(door->transform()->localScale(), Vec3::one) << "the shrinking waits 0.3 s";
    // 0.45 s is frame 27, nine after the wait ends at frame 18; the strict bounds leave the easing
    // open but reject a jump straight to zero.
    RunUntil(0.45f);
    EXPECT_GT(door->transform()->localScale().x, 0);
    EXPECT_LT(door->transform()->localScale().x, 1);
    EXPECT_TRUE(door->activeSelf());
    // Frame 37, a little over 0.3 s after the wait. Scale and active state are checked separately
    // because neither implies the other.
    RunUntil(0.62f);
    EXPECT_EQ(door->transform()->localScale(), Vec3::zero);
    EXPECT_FALSE(door->activeSelf());
}

} // namespace
} // namespace level_objects_test
