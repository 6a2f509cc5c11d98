// What a character does on touching each tag: which character reacts and what it asks of its crowd.
// Every case is a real trigger contact in a physics step.
#include "characters/Equipment.h"
#include "game/characters/CharacterFixture.h"
#include "game/services/AudioPlayer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ComponentRegistry.h"

#include "support/CaseName.h"
#include <functional>

using namespace platform;
using namespace characters_test;

namespace {

class TestDoor : public Component, public MultiplierDoor {
public:
    int mutiple = 3;
    // Hands out 3 once and 0 from then on. DoorLead therefore sees "MultipleGroup 3" for the first
    // reading and a remaining 0 as the sign that the door was used up.
    int GetMutiple() override { return std::exchange(mutiple, 0); }
};

// The test sets no values on it, so the duration 3 and factor 0.5 that PadLead expects come from
// the game's own code.
class TestPad : public Component, public SpeedPad {};

// Counts how often it is hidden and switches off the boxes beneath it, which include the touched
// volume because LevelObject parents that to this component's object.
class TestTurn : public Component, public TurnVolumes {
public:
    int hidden = 0;
    void Hide() override {
        ++hidden;
        for (auto* volume : gameObject()->GetComponentsInChildren<BoxCollider>())
            volume->SetEnabled(false);
    }
};

// Stands in for the level's control. Its method is registered by name in SetUp, so it can be
// called without the caller knowing this type.
class TestLevel : public Component {
public:
    int finales = 0;
    void StartFinallyShow() { ++finales; }
};

// What a case's `check` may look at after the physics steps: the touched object, the level and the
// toucher.
struct Touch {
    GameObject* level = nullptr; // the level object touched
    TestLevel* levelControl = nullptr;
    RoleControl* role = nullptr;
};

// One row of the contact table: the toucher's state before the contact, then what must have
// happened after it. `check` may be null when the calls and the death flag say enough.
struct ContactCase {
    const char* name;
    const char* tag;
    bool lead;
    bool armed;
    std::vector<std::string> calls; // on the toucher's crowd
    bool dies;
    std::function<void(const Touch&)> check;
};

class ContactTest : public CharacterTest, public ::testing::WithParamInterface<ContactCase> {
protected:
    void SetUp() override {
        ComponentRegistry::Register<TestLevel>("TestLevelControl")
            .Method("StartFinallyShow", &TestLevel::StartFinallyShow);
        GameObject* level = GameObject::Create("Level");
        touch.levelControl = level->AddComponent<TestLevel>();
        // The crowd hangs under the level object, so its member sits below TestLevel, whose count
        // the Target case reads.
        crowd = Crowd("Crowd", level->transform());
        touch.role = Spawn("A", crowd, RoleType::Player, {0, 0, 5});
        // Start-up puts the character's items away, so it has to be over before a case arms the
        // member.
        engine.RunFrames(1);
    }

    // The object carrying `tag`, with the piece that tag promises.
    GameObject* LevelObject(const std::string& tag) {
        const Vector3 at{0, 0, 5};
        // A turn needs more than its trigger: the holder carries the three markers, and the volume
        // becomes its child so that TestTurn can be found from the touched object.
        if (tag == "+90Collider" || tag == "-90Collider") {
            GameObject* holder = GameObject::Create("Turn");
            auto* turn = holder->AddComponent<TestTurn>();
            turn->leftTurn = GameObject::Create("Left", holder->transform())->transform();
            turn->rightTurn = GameObject::Create("Right", holder->transform())->transform();
            turn->center = GameObject::Create("Center", holder->transform())->transform();
            // These three positions must equal kLeft, kRight and kCenter below, which the expected
            // RotateDiretion lines are built from.
            turn->leftTurn->SetPosition({-1, 0, 5});
            turn->rightTurn->SetPosition({1, 0, 5});
            turn->center->SetPosition({0, 0, 6});
            return Volume("TurnVolume", tag, at, holder->transform());
        }
        GameObject* object = Volume("Thing", tag, at);
        if (tag == "Multiple") object->AddComponent<TestDoor>();
        if (tag == "AddSpeed") object->AddComponent<TestPad>();
        if (tag == "Equipment") {
            // The shelf gives the pickup a parent that stays active. The effect starts as the
            // pickup's child and has to end up under the shelf, or it would vanish with the hidden
            // pickup.
            GameObject* shelf = GameObject::Create("Shelf");
            object->transform()->SetParent(shelf->transform());
            object->AddComponent<Equipment>()->colliderFx = GameObject::Create("PickFx", object->transform());
        }
        return object;
    }

    RecordingCrowd* crowd = nullptr;
    Touch touch;
};

TEST_P(ContactTest, TheToucherReactsToTheTag) {
    const ContactCase& c = GetParam();
    RoleControl& role = *touch.role;
    // Lead flag, movement and weapon are all set before the level object exists, so the first
    // contact already meets the character in the state its case describes.
    role.isLead = c.lead;
    role.StartMove();
    if (c.armed) Arm(role, "Sword");
    // Created at (0, 0, 5), right where the member was spawned, so the two overlap without anyone
    // having to travel.
    touch.level = LevelObject(c.tag);
    engine.RunFrames(3); // two physics steps
    // The whole list is compared, so a missing call, an extra one, a repeat in the second step or
    // a changed order fails the case.
    EXPECT_EQ(crowd->calls, c.calls);
    EXPECT_EQ(role.isDie, c.dies);
    if (c.check) c.check(touch);
}

// The markers of a turn as LevelObject places them. A +90 turn is expected to run from right to
// left and a -90 turn from left to right, about the same centre.
const Vector3 kLeft{-1, 0, 5}, kRight{1, 0, 5}, kCenter{0, 0, 6};

INSTANTIATE_TEST_SUITE_P(
    Contact, ContactTest,
    ::testing::Values(
        ContactCase{"DoorLead",
                    "Multiple",
                    true,
                    false,
                    {"MultipleGroup 3"},
                    false,
                    [](const Touch& touch) { EXPECT_EQ(touch.level->GetComponent<TestDoor>()->mutiple, 0); }},
        ContactCase{"DoorNotLead", "Multiple", false, false, {}, false, nullptr},
        ContactCase{"PadLead", "AddSpeed", true, false, {"AddSpeedBuff 3.000000 0.500000"}, false, nullptr},
        ContactCase{"PadNotLead", "AddSpeed", false, false, {}, false, nullptr},
        ContactCase{"Equipment",
                    "Equipment",
                    false,
                    false,
                    {"GroupGainEquipment"},
                    false,
                    [](const Touch& touch) {
                        EXPECT_FALSE(touch.level->activeSelf());
                        // Looked up under the pickup's parent, so this finds the effect only if
                        // the contact moved it out of the pickup.
                        GameObject* fx = touch.level->transform()->parent()->Find("PickFx")->gameObject();
                        EXPECT_TRUE(fx->activeInHierarchy())
                            << "the effect plays on beside the hidden pickup";
                    }},
        ContactCase{"Target",
                    "Target",
                    false,
                    false,
                    {},
                    false,
                    [](const Touch& touch) {
                        EXPECT_FALSE(touch.level->activeSelf());
                        // Exactly one finale, although the contact spans more than one physics
                        // step.
                        EXPECT_EQ(touch.levelControl->finales, 1);
                    }},
        ContactCase{"TrapUnarmed", "Trap", false, false, {"Shake", "ReduceMember A"}, true, nullptr},
        ContactCase{"TrapArmed",
                    "Trap",
                    false,
                    true,
                    {"Shake"},
                    false,
                    [](const Touch& touch) {
                        // The weapon is spent in place of the member: unlike TrapUnarmed there is
                        // no ReduceMember and no death, and a spell of invincibility follows.
                        EXPECT_TRUE(touch.role->isInvincible);
                        EXPECT_FALSE(touch.role->isEquipment());
                    }},
        ContactCase{"Drop",
                    "Drop",
                    false,
                    false,
                    {"ReduceMember A"},
                    false,
                    [](const Touch& touch) {
                        RoleControl& role = *touch.role;
                        // The member leaves its crowd at once but is still alive here, and the
                        // fall test at the end covers its later death. DropTrap differs by killing
                        // immediately, even an armed member.
                        EXPECT_EQ(role.transform()->parent(), nullptr) << "out of its crowd's node";
                        EXPECT_TRUE(role.isDrop);
                        EXPECT_TRUE(role.rb->useGravity);
                        EXPECT_TRUE(role.m_collider->isTrigger);
                    }},
        ContactCase{"DropTrap", "DropTrap", false, true, {"ReduceMember A"}, true, nullptr},
        ContactCase{
            "TurnPlus90",
            "+90Collider",
            false,
            false,
            {"RotateDiretion " + Text(kRight) + " " + Text(kLeft) + " " + Text(kCenter) + " 90"},
            false,
            [](const Touch& touch) { EXPECT_EQ(touch.level->GetComponentInParent<TestTurn>()->hidden, 1); }},
        ContactCase{
            "TurnMinus90",
            "-90Collider",
            false,
            false,
            {"RotateDiretion " + Text(kLeft) + " " + Text(kRight) + " " + Text(kCenter) + " -90"},
            false,
            [](const Touch& touch) { EXPECT_EQ(touch.level->GetComponentInParent<TestTurn>()->hidden, 1); }},
        ContactCase{"UpSlope",
                    "UpCollider",
                    false,
                    false,
                    {},
                    false,
                    [](const Touch& touch) {
                        EXPECT_TRUE(touch.role->isUPSlope);
                        // Both slope flags go up on entering, while DownWithoutSlope shows that a
                        // down volume alone leaves isUPSlope false.
                        EXPECT_TRUE(touch.role->isUpDown);
                        EXPECT_NEAR(touch.role->transform()->localPosition().y, 0.1f, 1e-5f)
                            << "no height clamp";
                    }},
        ContactCase{"DownWithoutSlope",
                    "DownCollider",
                    false,
                    false,
                    {},
                    false,
                    [](const Touch& touch) { EXPECT_FALSE(touch.role->isUPSlope); }},
        ContactCase{"Untagged", "Untagged", true, false, {}, false, nullptr}),
    testing_support::CaseName());

// Three crowds for contacts between characters. `standing` is for neutral figures that wait as a
// group, beside the two opposing sides.
class ContactBetweenCharacters : public CharacterTest {
protected:
    void SetUp() override {
        players = Crowd("Players");
        enemies = Crowd("Enemies");
        standing = Crowd("Standing");
    }
    RecordingCrowd *players = nullptr, *enemies = nullptr, *standing = nullptr;
};

// The same touch has two outcomes, depending on whether the neutral figure has a crowd: a lone one
// is added straight to the runner's crowd, a grouped one makes its own crowd join.
TEST_F(ContactBetweenCharacters, ARunningMemberCollectsALoneFigureOrAsksItsStandingGroup) {
    testing_support::MakeAudioPlayer();
    RoleControl* runner = Spawn("Runner", players, RoleType::Player);
    RoleControl* lone = Spawn("Lone", nullptr, RoleType::None, {0, 0, 0});
    // Three units away, so the first round of frames touches only Lone.
    RoleControl* grouped = Spawn("Grouped", nullptr, RoleType::None, {0, 0, 3});
    // Only the parent is set, without JoinGroup, which leaves the figure neutral yet owned by a
    // crowd.
    grouped->SetParent(standing);
    runner->StartMove();
    engine.RunFrames(3);
    EXPECT_EQ(players->calls, std::vector<std::string>{"AddNewMember Lone"});
    // RecordingCrowd does the parenting in AddNewMember, so this holds only if that call came with
    // the lone figure.
    EXPECT_EQ(lone->parent.get(), players);
    EXPECT_EQ(testing_support::Played("Audio/join"), 1);

    engine.RunFrames(6); // the join sound re-arms
    // Jumps onto the grouped figure for the second contact.
    runner->transform()->SetPosition({0, 0, 3});
    engine.RunFrames(3);
    EXPECT_EQ(standing->calls, std::vector<std::string>{"GroupJoin Players"});
    EXPECT_EQ(players->calls.size(), 1u) << "the standing group hands its figures over itself";
    EXPECT_EQ(testing_support::Played("Audio/join"), 2);
}

// Each side's member overlaps its own lone figure, and neither is running: one was stopped, the
// other never started. Empty call lists and a silent join sound show that movement is what allows
// collecting.
TEST_F(ContactBetweenCharacters, StoppedMembersAndEnemiesCollectNobody) {
    RoleControl* stopped = Spawn("Stopped", players, RoleType::Player);
    Spawn("Enemy", enemies, RoleType::Enermy, {0, 0, 3}); // enemy crowds never set their members running
    Spawn("Lone", nullptr, RoleType::None);
    Spawn("Lone2", nullptr, RoleType::None, {0, 0, 3});
    stopped->StopMove();
    testing_support::MakeAudioPlayer();
    engine.RunFrames(3);
    EXPECT_EQ(players->calls, std::vector<std::string>{});
    EXPECT_EQ(enemies->calls, std::vector<std::string>{});
    EXPECT_EQ(testing_support::Played("Audio/join"), 0);
}

// One row of the fight table, with only the player's side varying. The enemy is lost in both rows,
// so its outcome is checked in the test itself.
struct FightCase {
    const char* name;
    bool playerArmed;
    std::vector<std::string> playerCalls;
    bool playerDies;
};

class ContactFight : public ContactBetweenCharacters, public ::testing::WithParamInterface<FightCase> {};

TEST_P(ContactFight, AnEnemyMemberTouchingAPlayerMemberKillsBothUnlessThePlayerIsArmed) {
    const FightCase& c = GetParam();
    RoleControl* player = Spawn("P", players, RoleType::Player);
    engine.RunFrames(1);
    // Has to come before the enemy is spawned on the same spot, because the contact begins as soon
    // as physics runs with both present.
    if (c.playerArmed) Arm(*player, "Sword");
    RoleControl* enemy = Spawn("E", enemies, RoleType::Enermy);
    engine.RunFrames(3);
    EXPECT_EQ(enemies->calls, std::vector<std::string>{"ReduceMember E"});
    EXPECT_TRUE(enemy->isDie);
    EXPECT_EQ(players->calls, c.playerCalls);
    EXPECT_EQ(player->isDie, c.playerDies);
    // For the armed row this shows that the weapon was used up in saving its bearer.
    EXPECT_FALSE(player->isEquipment());
    EXPECT_FALSE(player->isInvincible) << "a fight allows no invincibility";
}

INSTANTIATE_TEST_SUITE_P(Contact, ContactFight,
                         ::testing::Values(FightCase{"Unarmed", false, {"ReduceMember P"}, true},
                                           FightCase{"Armed", true, {}, false}),
                         testing_support::CaseName());

// Covers two stages of one meeting: before fighting, the contact makes both crowds start the
// fight, and once the runner is fighting, the next contact kills both.
TEST_F(ContactBetweenCharacters, OppositeSidesTaggedRoleStartBothFightsOrBothDieWhenFighting) {
    RoleControl* runner = Spawn("Runner", enemies, RoleType::Enermy);
    RoleControl* foe = Spawn("Foe", players, RoleType::Player, {0, 0, 3});
    foe->gameObject()->SetTag("Role"); // a side's member that still carries the neutral tag
    runner->StartMove();
    // Spawned at the origin and moved onto the foe at z = 3 only after it is running.
    runner->transform()->SetPosition({0, 0, 3});
    engine.RunFrames(3);
    EXPECT_EQ(enemies->calls, std::vector<std::string>{"StartFight"});
    EXPECT_EQ(players->calls, std::vector<std::string>{"StartFight"});

    // A recording crowd merely notes StartFight, so the test puts the runner into the fighting
    // state by hand.
    runner->isFight = true;
    // Moving 17 units off for three frames ends the old contact, so the return to z = 3 counts as
    // a new one.
    runner->transform()->SetPosition({0, 0, 20});
    engine.RunFrames(3);
    runner->transform()->SetPosition({0, 0, 3});
    engine.RunFrames(3);
    EXPECT_TRUE(runner->isDie);
    EXPECT_TRUE(foe->isDie);
}

TEST_F(ContactBetweenCharacters, DropLetsTheCharacterFallStraightDownAndDieOneSecondLater) {
    RoleControl* role = Spawn("A", players, RoleType::Player, {2, 0, 4});
    // Lets the character finish its start-up before the gap appears beneath it.
    engine.RunFrames(1);
    Volume("Gap", "Drop", {2, 0, 4});
    // The contact falls within these three frames, and Seconds(0.5f) then runs 30 more. The
    // character is checked alive at frame 33 and dead at frame 63, which brackets a delay of 60
    // frames from the contact.
    engine.RunFrames(3);
    ASSERT_TRUE(role->isDrop);
    Seconds(0.5f);
    EXPECT_FALSE(role->isDie);
    EXPECT_LT(role->transform()->position().y, -0.5f) << "gravity pulls it down";
    // x and z must stay at the spawn point (2, 4), so the drop has to cancel any sideways or
    // forward motion.
    EXPECT_NEAR(role->transform()->position().x, 2, 1e-4f);
    EXPECT_NEAR(role->transform()->position().z, 4, 1e-4f);
    Seconds(0.5f);
    EXPECT_TRUE(role->isDie);
}

} // namespace
