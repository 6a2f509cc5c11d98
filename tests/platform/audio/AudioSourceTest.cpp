/*
 * Plays short made-up clips through an audio source and checks the result on two sides: what the
 * source says of itself, and what the device recorded or still plays. Time passes only when a test
 * runs engine frames, so each expectation depends on how many frames went by since the start. Two
 * tests put their own output into the device before playing, to see which clips reach it and how
 * many voices it keeps. The order of plays matters, since the tests look up records by index and
 * one voice by its number.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

AudioClipPtr Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>(std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
    clip->name = name;
    clip->sampleRate = 1000;
    return clip;
}

class AudioSourceTest : public testing_support::EngineTest {
protected:
    AudioSourceTest() {
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = Clip("long", 1);
    }
    // Sixty frames make a second. Adding 0.5 rounds to the nearest frame: 0.9 s is 54 frames, and
    // 0.02 s is 1.2, so 1 frame.
    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    AudioDevice& device() { return AudioDevice::Current(); }

    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, APlayedClipSoundsForItsLengthAndIsRecorded) {
    source->volume = 0.5f;
    source->Play();
    ASSERT_EQ(device().played().size(), 1u);
    const PlayedSound& played = device().played()[0];
    EXPECT_EQ(played.clip, "long");
    EXPECT_EQ(played.group, AudioGroup::Effects);
    EXPECT_EQ(played.volume, 0.5f);
    Seconds(0.9f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopsNeverEndAndPauseHoldsTheRemainingTime) {
    source->loop = true;
    source->Play();
    Seconds(5);
    EXPECT_TRUE(source->isPlaying());

    source->loop = false;
    source->Play(); // restarts: 1 s from now
    // The clip lasts 1 s. 0.5 s pass before the pause and 0.4 s after it, which leaves 0.1 s; the
    // final 0.2 s go past the end. The 3 s of pause must not count.
    Seconds(0.5f);
    EXPECT_FALSE(source->isPaused());
    source->Pause();
    Seconds(3);
    EXPECT_TRUE(source->isPlaying()) << "paused, not finished";
    EXPECT_TRUE(source->isPaused());
    source->UnPause();
    EXPECT_FALSE(source->isPaused());
    Seconds(0.4f);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheSourcesClipAlone) {
    source->Play();
    source->volume = 0.8f;
    source->PlayOneShot(Clip("a", 0.2f), 0.5f);
    source->PlayOneShot(Clip("b", 0.2f));
    EXPECT_EQ(device().CountPlayed("a") + device().CountPlayed("b"), 2);
    // Record 0 is the source's own clip, so record 1 is the first one-shot: source volume 0.8
    // times its own 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(device().played()[1].volume, 0.4f);
    Seconds(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "one-shots do not stop the clip";
}

TEST_F(AudioSourceTest, ADelayedPlayWaitsRealTimeEvenWhileTheGameIsPaused) {
    // With a scale of 0 game time stands still, so a delay counted in game time would never run
    // out.
    Time::SetTimeScale(0);
    source->PlayDelayed(0.5f);
    Seconds(0.4f);
    EXPECT_EQ(device().CountPlayed("long"), 0);
    Seconds(0.2f);
    EXPECT_EQ(device().CountPlayed("long"), 1);
}

// Every clip the output was asked to start, in order.
class RecordingOutput : public SilentAudioOutput {
public:
    // Only a reference is kept, so the vector must outlive every call to Start.
    explicit RecordingOutput(std::vector<const AudioClip*>& started) : started_(started) {}
    bool Start(int voice, const AudioClipPtr& clip, AudioGroup group, float volume, bool loop) override {
        started_.push_back(clip.get());
        return SilentAudioOutput::Start(voice, clip, group, volume, loop);
    }

private:
    std::vector<const AudioClip*>& started_;
};

TEST_F(AudioSourceTest, AClipWithVariantsSoundsAsEachInTurnUnderItsOwnName) {
    std::vector<const AudioClip*> started;
    device().UseOutput(std::make_unique<RecordingOutput>(started));
    // The clip and its variants hold equal samples, so only their addresses tell them apart. That
    // is why the output records pointers.
    auto varied = std::make_shared<AudioClip>(*Clip("varied", 0.1f));
    varied->variants = {Clip("higher", 0.1f), Clip("lower", 0.1f)};
    // Three sounds and four plays: the fourth shows the turn coming back to the clip itself.
    for (int i = 0; i < 4; ++i)
        source->PlayOneShot(varied);
    EXPECT_EQ(started, (std::vector<const AudioClip*>{varied.get(), varied->variants[0].get(),
                                                      varied->variants[1].get(), varied.get()}));
    EXPECT_EQ(device().CountPlayed("varied"), 4);
}

TEST_F(AudioSourceTest, MusicAndEffectsGoToTheirOwnGroups) {
    source->group = AudioGroup::Music;
    source->Play();
    source->PlayOneShot(Clip("a", 0.1f));
    EXPECT_EQ(device().played()[0].group, AudioGroup::Music);
    EXPECT_EQ(device().played()[1].group, AudioGroup::Music) << "a source's one-shots use its group";
}

TEST_F(AudioSourceTest, ADestroyedSourceStopsItsSound) {
    source->loop = true;
    source->Play();
    // A second source loops the very same clip, which shows that the sound is stopped by voice and
    // not by clip.
    AudioSource* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    other->clip = source->clip;
    other->loop = true;
    other->Play();
    Destroy(source->gameObject());
    engine.RunFrames(1);
    EXPECT_TRUE(other->isPlaying());
    EXPECT_FALSE(device().IsPlaying(1)) << "the device numbers voices from 1: the destroyed source's";
}

// A long session plays sounds without end: what the device and the silent output keep stays bounded.
TEST_F(AudioSourceTest, ThousandsOfOneShotsKeepTheRecordAndTheVoicesBounded) {
    auto output = std::make_unique<SilentAudioOutput>();
    // Taken before the move, as the unique_ptr is empty afterwards. It stays valid while the
    // device keeps this output.
    SilentAudioOutput& silent = *output;
    device().UseOutput(std::move(output));
    const AudioClipPtr blip = Clip("blip", 0.01f);
    const size_t plays = AudioDevice::kKeptPlayed + 500;
    for (size_t i = 0; i < plays; ++i) {
        source->PlayOneShot(blip, 1);
        // One frame, about 17 ms, outlasts the 10 ms blip, so each has ended before the next
        // starts.
        Seconds(0.02f);
    }
    EXPECT_EQ(device().played().size(), AudioDevice::kKeptPlayed);
    // The count covers the kept records only: the 500 oldest plays are no longer in it.
    EXPECT_EQ(device().CountPlayed("blip"), static_cast<int>(AudioDevice::kKeptPlayed));
    EXPECT_LE(silent.voiceCount(), 2u) << "ended one-shots are forgotten";
    source->Play();
    Seconds(0.5f);
    source->PlayOneShot(blip, 1);
    EXPECT_TRUE(source->isPlaying()) << "a voice still playing is kept";
}

} // namespace
