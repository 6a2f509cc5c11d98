// The game manager: a finger steering the crowd through its touch poll and the vibration for member
// losses (in a play scene around the crowd), the tap sound of the result screen and the next level,
// and the next level and the retry in the real play scene.
#include "flow/GameManager.h"
#include "app/GameComponents.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "game/crowd/CrowdFixture.h"
#include "game/services/AudioPlayer.h"
#include "game/services/ServicesFixture.h"
#include "platform/device/HapticsDevice.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"

using namespace platform;

namespace crowd_test {
namespace {

TEST_F(CrowdTest, MemberLossesVibrateAtMostEveryTenthOfASecond) {
    HapticsDevice& device = HapticsDevice::Current();
    manager->EquipmentShake();
    Frames(3); // 0.05 s
    manager->EquipmentShake();
    EXPECT_EQ(device.count(HapticPattern::Default), 1);
    Seconds(0.2f);
    manager->EquipmentShake();
    EXPECT_EQ(device.count(HapticPattern::Default), 2);
}

// A finger on the screen, read by the game manager's own poll.
class FingerTest : public CrowdTest {
protected:
    void Finger(TouchPhase phase, float x) {
        Input::state().touches = {platform::Touch{0, {x, 500}, {0, 0}, phase}};
        Frames(1);
        Input::state().touches.clear();
    }
};

TEST_F(FingerTest, TouchInPrepareOnlyRecordsWhereItWas) {
    Finger(TouchPhase::Began, 300);
    EXPECT_EQ(manager->gp, GamePhase::Prepare);
    EXPECT_EQ(manager->startpos, Vector2(300, 500));
    EXPECT_FALSE(crowd->isMove);
}

TEST_F(FingerTest, PhasesFollowTheFingerAndTheStickMeasuresFromTheTouch) {
    manager->GameStart();
    EXPECT_EQ(manager->gp, GamePhase::Start);
    Finger(TouchPhase::Began, 540);
    EXPECT_EQ(manager->gp, GamePhase::Play);
    EXPECT_TRUE(crowd->isMove);

    const std::pair<float, float> stick[] = {
        {535, 0}, {534, 6.0f / 1075}, {540 + 1075, -1}, {1080 + 1075, -1}};
    for (auto [x, value] : stick) {
        Finger(TouchPhase::Moved, x);
        EXPECT_FLOAT_EQ(manager->GetRockerValue(), value) << "finger at " << x;
    }
    EXPECT_EQ(manager->GetRockerDirection(), Vector2(1, 0));

    Finger(TouchPhase::Canceled, 700);
    EXPECT_EQ(manager->gp, GamePhase::Play);
    Finger(TouchPhase::Ended, 700);
    EXPECT_EQ(manager->gp, GamePhase::Start);
    EXPECT_EQ(manager->GetRockerValue(), 0);
    EXPECT_EQ(manager->GetRockerDirection(), Vector2(0, 0));

    Finger(TouchPhase::Began, 100);
    EXPECT_EQ(manager->gp, GamePhase::Play);
    Finger(TouchPhase::Moved, 94);
    EXPECT_FLOAT_EQ(manager->GetRockerValue(), 6.0f / 1075);
}

TEST_F(FingerTest, StillFingerSteersByNothingAndADragMovesTheCrowd) {
    manager->GameStart();
    Finger(TouchPhase::Began, 540);
    Finger(TouchPhase::Stationary, 540);
    EXPECT_EQ(crowd->transform()->localPosition().x, 0);
    Finger(TouchPhase::Moved, 540 + 108); // a tenth of the screen: 2.5 units
    EXPECT_NEAR(crowd->transform()->localPosition().x, 2.5f, 1e-4f);
}

} // namespace
} // namespace crowd_test

namespace {

using testing_support::Played;

class GameManagerSoundTest : public testing_support::ServicesTest {};

TEST_F(GameManagerSoundTest, TheResultScreenOpeningAndTheNextLevelTap) {
    StartUp();
    manager().ShowResult(true, 3, 0);
    EXPECT_EQ(Played("Audio/tap"), 1);
    manager().NextLevel();
    EXPECT_EQ(Played("Audio/tap"), 2);
}

// The real play scene, loaded as the game loads it.
class PlaySceneTest : public testing_support::EngineTest {
protected:
    PlaySceneTest() {
        RegisterGameComponents();
        G::dc().Load();
    }
    GameManager* Load() {
        SceneManager::LoadScene("PlayScene");
        engine.RunFrames(2);
        return GameManager::instance();
    }
};

TEST_F(PlaySceneTest, NextLevelRecordsAdvancesAndReloadsRetryKeepsTheLevel) {
    PlayerPrefs::SetInt(G::LEVEL, 7);
    GameManager* first = Load();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->curLevel, 7);
    EXPECT_EQ(first->currentID, 7) << "level 7 plays map 7";
    EXPECT_TRUE(first->playerGroup);

    // A reference, not an address: the allocator may put the next manager where the first was.
    const platform::Ref<GameManager> firstRef = first;
    first->ReloadLevel();
    engine.RunFrames(2);
    GameManager* retried = GameManager::instance();
    ASSERT_TRUE(retried);
    EXPECT_FALSE(firstRef) << "the reload destroyed the first manager";
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 7);
    EXPECT_EQ(PlayerPrefs::GetString(G::LASTLEVERECORD, "<absent>"), "<absent>");

    retried->NextLevel();
    engine.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 8);
    EXPECT_EQ(PlayerPrefs::GetString(G::LASTLEVERECORD, ""), "7");
    ASSERT_TRUE(GameManager::instance());
    EXPECT_EQ(GameManager::instance()->curLevel, 8);
    EXPECT_TRUE(log.Contains("LoadScene"));
}

} // namespace
