#include "platform/audio/MixerAudioOutput.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace {

AudioClipPtr Tone(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 22050;
    clip->samples.assign(static_cast<size_t>(seconds * 22050), 8000);
    return clip;
}

// SDL's dummy driver mixes without a sound card, so the real mixer path runs here too.
class MixerAudioOutputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        output = MixerAudioOutput::Open();
        if (!output) GTEST_SKIP() << "no SDL audio driver";
    }
    std::unique_ptr<MixerAudioOutput> output;
};

TEST_F(MixerAudioOutputTest, EffectsOverlapAndMusicHasItsOwnChannel) {
    const AudioClipPtr clip = Tone(2);
    ASSERT_TRUE(output->Start(1, clip, AudioGroup::Music, 0.5f, true));
    ASSERT_TRUE(output->Start(2, clip, AudioGroup::Effects, 1, false));
    ASSERT_TRUE(output->Start(3, clip, AudioGroup::Effects, 1, false));
    EXPECT_TRUE(output->IsPlaying(1));
    EXPECT_TRUE(output->IsPlaying(2));
    EXPECT_TRUE(output->IsPlaying(3));
    output->Stop(2);
    EXPECT_FALSE(output->IsPlaying(2));
    EXPECT_TRUE(output->IsPlaying(3));
    output->Pause(1);
    EXPECT_TRUE(output->IsPlaying(1));
    // More effects than channels: older effects give way (which one first depends on the clock), never the
    // music.
    for (int voice = 10; voice < 40; ++voice)
        EXPECT_TRUE(output->Start(voice, clip, AudioGroup::Effects, 1, false));
    EXPECT_TRUE(output->IsPlaying(1));
    EXPECT_TRUE(output->IsPlaying(39));
    int sounding = output->IsPlaying(3);
    for (int voice = 10; voice < 40; ++voice)
        sounding += output->IsPlaying(voice);
    EXPECT_EQ(sounding, 15);
}

TEST_F(MixerAudioOutputTest, AStereoClipPlaysForItsLength) {
    auto stereo = std::make_shared<AudioClip>(*Tone(0.5f));
    stereo->right.assign(stereo->samples.size(), -8000);
    ASSERT_TRUE(output->Start(1, stereo, AudioGroup::Effects, 1, false));
    EXPECT_TRUE(output->IsPlaying(1)) << "both channels handed to the mixer";
}

} // namespace
