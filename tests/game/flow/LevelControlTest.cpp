// The level controller on a small real layout: doors and enemy crowds from the map record, the
// spawning cadence, and the victory and defeat schedules.
#include "flow/LevelControl.h"
#include "app/GameComponents.h"
#include "characters/RoleControl.h"
#include "characters/boss/EnermyBoss.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "flow/GameScene.h"
#include "game/services/AudioPlayer.h"
#include "level_objects/Mutiple.h"
#include "level_objects/TreasureChest.h"
#include "platform/scene/Prefab.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A level is built from a JSON layout and driven through its controller. The constructor
// instantiates the layout under a GameScene, Build() hands over the door factors and enemy counts,
// and the tests then step the engine and read the controller's public state. The layout has three
// doors and four enemy crowds, so a record fits with exactly three factors and four counts; the
// tests of bad data pass fewer. Build() comes first in each test, and the victory and defeat tests
// run one frame before they judge anything.
constexpr const char* kLayout = R"json({
  "name": "TestLevel", "components": [{"type": "LevelControl", "celebrate": "Celebrate", "chest": "Chest"}],
  "children": [
    {"template": "LevelObjects/PlayerCrowd", "name": "PlayerGroup"},
    {"template": "LevelObjects/Door", "name": "DoorA", "transform": {"position": [-4, 0, 40]}},
    {"template": "LevelObjects/Door", "name": "DoorB", "transform": {"position": [4, 0, 40]}},
    {"template": "LevelObjects/Door", "name": "DoorC", "transform": {"position": [0, 0, 60]}},
    {"template": "LevelObjects/EnemyCrowd", "name": "E1", "transform": {"position": [0, 0, 100]}},
    {"template": "LevelObjects/EnemyCrowd", "name": "E2", "transform": {"position": [0, 0, 120]}},
    {"template": "LevelObjects/EnemyCrowd", "name": "E3", "transform": {"position": [0, 0, 140]}},
    {"template": "LevelObjects/EnemyCrowd", "name": "E4", "transform": {"position": [0, 0, 160]}},
    {"template": "LevelObjects/Chest", "name": "Chest", "transform": {"position": [5, 0, 180]}},
    {"template": "LevelObjects/Celebrate", "name": "Celebrate", "transform": {"position": [0, 0, 180]}},
    {"template": "LevelObjects/Boss", "name": "Boss", "transform": {"position": [0, 0, 190]}}
  ]
})json";

class LevelControlTest : public testing_support::EngineTest {
protected:
    LevelControlTest() {
        // The layout names its component by the string "LevelControl", so the types are registered
        // before the text is parsed and instantiated.
        RegisterGameComponents();
        auto* scene = GameObject::Create("GameScene")->AddComponent<GameScene>();
        const PrefabLoad layout = ParsePrefab(kLayout, "TestLevel.json");
        EXPECT_TRUE(layout.prefab) << layout.error;
        level = Instantiate(*layout.prefab, scene->transform())->GetComponent<LevelControl>();
    }
    void Build(std::vector<int> doors, std::vector<int> enemies) {
        // The id and name are the same for all tests; only the two lists vary. They are taken by
        // value and moved on into the record.
        level->InitMapData(MapData{1, "TestLevel", std::move(doors), std::move(enemies)});
    }
    // Counts come in the order of enermyGroup, which the spawning test reads as E1 to E4.
    std::vector<int> EnemyCounts() const {
        std::vector<int> counts;
        for (const auto& group : level->enermyGroup)
            counts.push_back(group->GetGroupCount());
        return counts;
    }
    // Adding a half rounds to the nearest frame. 0.95 s is 57 frames, even if the float product
    // falls just below 57 and a bare cast would give 56.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    LevelControl* level = nullptr;
};

TEST_F(LevelControlTest, DoorsTakeTheRecordsFactorsInLayoutOrder) {
    Build({2, 3, 5}, {1, 1, 1, 1});
    std::vector<std::string> labels;
    // The components come back in the order of the layout's children, so the labels line up with
    // DoorA, DoorB and DoorC.
    for (Mutiple* door : level->gameObject()->GetComponentsInChildren<Mutiple>())
        labels.push_back(door->doorText->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"x2", "x3", "x5"}));
    EXPECT_EQ(log.Count("当前关卡翻倍门数据错误！！！！"), 0);
}

TEST_F(LevelControlTest, ShortRecordIsReportedOnceAndTheLastDoorKeepsZero) {
    // Two factors for three doors: the third door, index 2, gets none and stays at 0.
    Build({2, 3}, {1, 1, 1, 1});
    EXPECT_EQ(log.Count("当前关卡翻倍门数据错误！！！！"), 1);
    EXPECT_EQ(level->gameObject()->GetComponentsInChildren<Mutiple>()[2]->mutiple, 0);
    // Now the doors fit, but only two counts are given for four crowds, which logs the other
    // message.
    Build({2, 3, 5}, {1, 1});
    EXPECT_EQ(log.Count("当前关卡敌人数据错误！！！！"), 1);
}

TEST_F(LevelControlTest, EnemyCrowdsSpawnOneEveryFiftyMilliseconds) {
    Build({2, 3, 5}, {3, 4, 5, 6});
    // No frame has run yet, so the first crowd is filled inside InitMapData() itself.
    EXPECT_EQ(EnemyCounts(), (std::vector<int>{3, 0, 0, 0})) << "the first at once";
    engine.Step(0.05f);
    EXPECT_EQ(EnemyCounts(), (std::vector<int>{3, 4, 0, 0}));
    // Two steps for the two crowds left: E3 fills at 0.10 s and E4 at 0.15 s.
    engine.Step(0.05f);
    engine.Step(0.05f);
    EXPECT_EQ(EnemyCounts(), (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(LevelControlTest, VictoryShowsChestCelebrationAndResultOnTime) {
    Build({2, 3, 5}, {1, 1, 1, 1});
    engine.RunFrames(1);
    EXPECT_FALSE(level->celebrate->activeSelf());
    level->Victory();
    EXPECT_TRUE(level->isSuccess);
    EXPECT_TRUE(level->isShowResult);
    // The chest's appearance is seen as a change of scale, so the scale before it is kept for
    // comparison instead of a fixed number.
    const Vector3 hidden = level->chest->transform()->localScale();
    // The waits add up from Victory(): 1.95 s, 2.05 s, 3.00 s and 4.75 s. The chest must change
    // between the first two, the celebration must show by the third, and the result must still be
    // pending then but gone from the schedule by the fourth.
    Seconds(1.95f);
    EXPECT_EQ(level->chest->transform()->localScale(), hidden) << "chest not before 2 s";
    Seconds(0.1f);
    EXPECT_NE(level->chest->transform()->localScale(), hidden);
    Seconds(0.95f);
    EXPECT_TRUE(level->celebrate->activeSelf());
    EXPECT_TRUE(level->IsInvoking("ShowResult_"));
    Seconds(1.75f);
    EXPECT_FALSE(level->IsInvoking("ShowResult_"));
    EXPECT_TRUE(level->isRecordFinalCount);
}

TEST_F(LevelControlTest, DefeatOnceWhileTheBossLivesNeverAfterItDied) {
    // Created before the defeat, so that the losing sound can be counted.
    testing_support::MakeAudioPlayer();
    Build({2, 3, 5}, {1, 1, 1, 1});
    engine.RunFrames(1);
    PlayerGroupControl& crowd = *level->player;
    // Taking away the crowd's role is enough to bring the defeat: the test makes no call to the
    // judgement here, so the removal itself leads to it.
    crowd.ReduceMember(crowd.role.get());
    EXPECT_TRUE(level->isShowResult);
    EXPECT_FALSE(level->isSuccess);
    EXPECT_EQ(testing_support::Played("Audio/lose"), 1);
    // A second judgement after the result is already under way must change nothing, so the sound
    // count stays at 1.
    level->JudeJugeVictoryOrDefeat();
    EXPECT_EQ(testing_support::Played("Audio/lose"), 1) << "judged once";
    EXPECT_TRUE(level->boss->isOver) << "the boss dances";
    EXPECT_TRUE(level->IsInvoking("ShowResult_"));
    // The defeat's result is due within about a second, much sooner than the victory's, which is
    // still pending after 3 s.
    Seconds(1.05f);
    EXPECT_FALSE(level->IsInvoking("ShowResult_"));
}

TEST_F(LevelControlTest, CrowdEmptiedAfterTheBossDiedIsNoDefeat) {
    Build({2, 3, 5}, {1, 1, 1, 1});
    engine.RunFrames(1);
    level->boss->isDie = true;
    level->JudeJugeVictoryOrDefeat();
    EXPECT_FALSE(level->isShowResult);
}

} // namespace
