/*
 * Checks the audio player by what reaches the audio device: the clips played, their group, volume
 * and number. Some tests use the player that the "Prepare" scene brings, others build one with
 * MakeAudioPlayer and need no scene. The sound switch lives in the stored preferences, so a test
 * that flips it calls PlayBgm afterwards to let the music follow, as the settings panel does.
 * Gated sounds are tested by calling them repeatedly within a frame and again after measured
 * numbers of frames.
 */
#include "services/AudioManager.h"
#include "data/G.h"
#include "game/characters/CharacterFixture.h"
#include "game/services/AudioPlayer.h"
#include "game/services/ServicesFixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/Prefs.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::Played;

namespace {

class AudioManagerTest : public testing_support::ServicesTest {};

TEST_F(AudioManagerTest, TheStartUpPlayerLoopsTheMusicAndAReloadedCopyRemovesItself) {
    StartUp();
    AudioManager* player = AudioManager::instance();
    ASSERT_TRUE(player && player->srcBgm && player->srcSfx);
    EXPECT_EQ(player->gameObject()->scene(), &engine.persistentScene());
    EXPECT_TRUE(player->srcBgm->isPlaying());
    // The music has to be the very first sound of the launch, ahead of any effect.
    const PlayedSound& music = AudioDevice::Current().played().front();
    EXPECT_EQ(music.clip, "Audio/music");
    EXPECT_EQ(music.group, AudioGroup::Music);
    EXPECT_TRUE(music.loop);

    SceneManager::LoadScene("Prepare"); // brings a second player
    engine.RunFrames(3);
    EXPECT_EQ(AudioManager::instance(), player);
    // Both scenes are searched, since a leftover copy could sit in the persistent scene or in the
    // one just loaded.
    int players = 0;
    for (const auto& root : engine.persistentScene().roots)
        players += root->GetComponent<AudioManager>() != nullptr;
    for (const auto& root : engine.activeScene().roots)
        players += root->GetComponent<AudioManager>() != nullptr;
    EXPECT_EQ(players, 1);
    EXPECT_TRUE(player->srcBgm->isPlaying());
}

// The settings panel calls PlayBgm at each toggle of the sound switch.
TEST_F(AudioManagerTest, TheSoundSwitchSilencesEffectsAndPausesTheMusicWhereItWas) {
    StartUp();
    AudioManager* player = AudioManager::instance();
    ASSERT_TRUE(player);
    PlayerPrefs::SetInt(G::AUDIO, 0);
    player->PlayBgm();
    player->Tap();
    player->Victory();
    player->Dead();
    player->Join();
    player->Lose();
    EXPECT_EQ(Played("Audio/tap") + Played("Audio/victory") + Played("Audio/dead") + Played("Audio/join") +
                  Played("Audio/lose"),
              0);
    // Time passes with the switch off, so music that started again by itself would be noticed.
    RunSeconds(10);
    EXPECT_TRUE(player->srcBgm->isPaused());
    PlayerPrefs::SetInt(G::AUDIO, 1);
    player->PlayBgm();
    EXPECT_TRUE(player->srcBgm->isPlaying());
    EXPECT_FALSE(player->srcBgm->isPaused());
    // The device counts starts, and resuming a paused source adds none; a restart from the
    // beginning would give 2.
    EXPECT_EQ(Played("Audio/music"), 1) << "resumed, not started again";
    player->Tap();
    EXPECT_EQ(Played("Audio/tap"), 1);
}

TEST_F(AudioManagerTest, ALaunchWithTheSoundSwitchOffStartsNoMusic) {
    PlayerPrefs::SetInt(G::AUDIO, 0);
    StartUp();
    AudioManager* player = AudioManager::instance();
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->srcBgm->isPlaying());
    EXPECT_EQ(Played("Audio/music"), 0);
    PlayerPrefs::SetInt(G::AUDIO, 1);
    // The source was never started, so here PlayBgm has to begin the music, whereas after a pause
    // it resumes it.
    player->PlayBgm();
    EXPECT_TRUE(player->srcBgm->isPlaying());
}

TEST_F(AudioManagerTest, ADelayedEffectPlaysOnTheEffectsSourceAtItsVolume) {
    StartUp();
    AudioManager* player = AudioManager::instance();
    ASSERT_TRUE(player);
    // The arguments after the clip are the delay and the volume: 0.5 s and 0.3. Looking at 0.4 s
    // and again at 0.6 s brackets the moment it plays.
    player->PlaySfx(player->gold, 0.5f, 0.3f);
    RunSeconds(0.4f);
    EXPECT_EQ(Played("Audio/gold"), 0);
    RunSeconds(0.2f);
    ASSERT_EQ(Played("Audio/gold"), 1);
    EXPECT_FLOAT_EQ(AudioDevice::Current().played().back().volume, 0.3f);
    EXPECT_EQ(AudioDevice::Current().played().back().group, AudioGroup::Effects);
}

// Holds a pointer to a member function, so one test body can drive every gated method; clip is the
// name under which the device counts it.
struct GatedSound {
    const char* name;
    void (AudioManager::*play)();
    const char* clip;
};

class GatedSoundTest : public testing_support::EngineTest, public testing::WithParamInterface<GatedSound> {};

// Deaths, joins and blows on the boss come many in a frame: one sound per delayTime.
TEST_P(GatedSoundTest, TenAtOnceGiveOneSoundAndTheGateReopensAfterTheDelay) {
    AudioManager* player = testing_support::MakeAudioPlayer();
    engine.RunFrames(1);
    // No frame runs between these calls, so they all fall on the same moment and only the first
    // may sound.
    for (int i = 0; i < 10; ++i)
        (player->*GetParam().play)();
    EXPECT_EQ(Played(GetParam().clip), 1);
    engine.RunFrames(3);
    (player->*GetParam().play)();
    EXPECT_EQ(Played(GetParam().clip), 1) << "0.05 s later: still closed";
    // 3 + 6 = 9 frames, or 0.15 s after the first sound. The gate must therefore reopen later than
    // 0.05 s and no later than this, even though a refused call came in between.
    engine.RunFrames(6);
    (player->*GetParam().play)();
    EXPECT_EQ(Played(GetParam().clip), 2);
}

INSTANTIATE_TEST_SUITE_P(Sounds, GatedSoundTest,
                         testing::Values(GatedSound{"Dead", &AudioManager::Dead, "Audio/dead"},
                                         GatedSound{"Join", &AudioManager::Join, "Audio/join"},
                                         GatedSound{"BossHit", &AudioManager::BossHit, "Audio/boss"}),
                         testing_support::CaseName{});

// Coins have no gate, and each gated sound has its own: a charger's blow and its fall come in one
// frame.
TEST_F(AudioManagerTest, EveryCoinSoundsAndABlowOnTheBossLeavesTheDeathSoundItsTurn) {
    AudioManager* player = testing_support::MakeAudioPlayer();
    engine.RunFrames(1);
    for (int i = 0; i < 5; ++i)
        player->PickUPGold();
    EXPECT_EQ(Played("Audio/gold"), 5);
    // Different gated sounds in one frame: with a shared gate the blow would swallow the death
    // sound.
    player->BossHit();
    player->Dead();
    EXPECT_EQ(Played("Audio/boss"), 1);
    EXPECT_EQ(Played("Audio/dead"), 1);
}

// Repeats the gate check through RoleControl::Die, to show that real deaths pass through the gate.
class DeathSoundTest : public characters_test::CharacterTest {};

TEST_F(DeathSoundTest, TenDeathsInOneFrameGiveOneDeathSound) {
    testing_support::MakeAudioPlayer();
    characters_test::RecordingCrowd* crowd = Crowd("Crowd");
    std::vector<RoleControl*> roles;
    // Eleven roles stand 2 units apart; ten die together, and the last is kept to die once the
    // gate has reopened.
    for (int i = 0; i < 11; ++i)
        roles.push_back(Spawn("R" + std::to_string(i), crowd, RoleType::Player, {i * 2.0f, 0, 5}));
    engine.RunFrames(1);
    for (int i = 0; i < 10; ++i)
        roles[i]->Die(false);
    EXPECT_EQ(Played("Audio/dead"), 1);
    Seconds(0.15f);
    roles[10]->Die(false);
    EXPECT_EQ(Played("Audio/dead"), 2);
}

} // namespace
