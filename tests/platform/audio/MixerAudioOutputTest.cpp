#include "platform/audio/MixerAudioOutput.h"
#include "platform/audio/AudioDevice.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace {

AudioClipPtr Tone(float seconds, int sampleRate = 22050) {
    auto clip = std::make_shared<AudioClip>(
        std::vector<int16_t>(static_cast<size_t>(seconds * static_cast<float>(sampleRate)), 8000));
    clip->name = "tone";
    clip->sampleRate = sampleRate;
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

// The mixer is heard: the clips get their samples at load, not at their first play in a level.
TEST_F(MixerAudioOutputTest, AHeardOutputHasTheClipsSamplesMadeAtLoad) {
    const AudioClipPtr before = LoadAudioClip("Audio/pick");
    ASSERT_TRUE(before);
    EXPECT_FALSE(before->samplesMade()) << "the silent output hears nothing";
    AudioDevice::Current().UseOutput(std::move(output));
    EXPECT_TRUE(before->samplesMade());
    EXPECT_TRUE(before->variants.back()->samplesMade());
    const AudioClipPtr after = LoadAudioClip("Audio/tab");
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->samplesMade());
    EXPECT_TRUE(after->variants.back()->samplesMade());
}

TEST_F(MixerAudioOutputTest, StereoClipsPlayConvertedOrAlreadyInTheDevicesFormat) {
    for (int rate : {22050, 44100}) { // the device runs at 44100 Hz: the second needs no conversion
        const AudioClipPtr mono = Tone(0.5f, rate);
        auto stereo =
            std::make_shared<AudioClip>(mono->samples(), std::vector<int16_t>(mono->samples().size(), -8000));
        stereo->name = mono->name;
        stereo->sampleRate = rate;
        ASSERT_TRUE(output->Start(rate, stereo, AudioGroup::Effects, 1, false)) << rate;
        EXPECT_TRUE(output->IsPlaying(rate)) << "both channels handed to the mixer at " << rate;
    }
}

} // namespace
