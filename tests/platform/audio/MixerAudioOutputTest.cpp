#include "platform/audio/MixerAudioOutput.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace {

AudioClipPtr Tone(float seconds, int sampleRate = 22050) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = sampleRate;
    clip->samples.assign(static_cast<size_t>(seconds * static_cast<float>(sampleRate)), 8000);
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

TEST_F(MixerAudioOutputTest, StereoClipsPlayConvertedOrAlreadyInTheDevicesFormat) {
    for (int rate : {22050, 44100}) { // the device runs at 44100 Hz: the second needs no conversion
        auto stereo = std::make_shared<AudioClip>(*Tone(0.5f, rate));
        stereo->right.assign(stereo->samples.size(), -8000);
        ASSERT_TRUE(output->Start(rate, stereo, AudioGroup::Effects, 1, false)) << rate;
        EXPECT_TRUE(output->IsPlaying(rate)) << "both channels handed to the mixer at " << rate;
    }
}

} // namespace
