// The device's voice limit per clip, on the silent output (the limit lives in the device, so every
// output gets it).
#include "platform/audio/AudioDevice.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// At 1000 samples per second, a clip of 1 s holds 1000 samples, all of the same value.
AudioClipPtr Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>(std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 1000));
    clip->name = name;
    clip->sampleRate = 1000;
    return clip;
}

class AudioDeviceTest : public testing_support::EngineTest {
protected:
    AudioDevice& device() { return AudioDevice::Current(); }
};

TEST_F(AudioDeviceTest, AClipBeyondItsVoiceLimitTakesItsOwnOldestVoiceOnly) {
    const AudioClipPtr coin = Clip("coin", 1), other = Clip("other", 1);
    // Music starts first with the same clip, so it would be the first voice to go if the limit
    // counted both groups together.
    const int music = device().Play(coin, AudioGroup::Music, 1, true);
    const int before = device().Play(other, AudioGroup::Effects, 1, false);
    std::vector<int> coins;
    // Two starts beyond the limit, so exactly coins[0] and coins[1] have to give way.
    for (int i = 0; i < AudioDevice::kMaxVoicesPerClip + 2; ++i)
        coins.push_back(device().Play(coin, AudioGroup::Effects, 1, false));
    const int after = device().Play(other, AudioGroup::Effects, 1, false);

    EXPECT_FALSE(device().IsPlaying(coins[0]));
    EXPECT_FALSE(device().IsPlaying(coins[1]));
    for (size_t i = 2; i < coins.size(); ++i)
        EXPECT_TRUE(device().IsPlaying(coins[i])) << "coin " << i;
    EXPECT_TRUE(device().IsPlaying(music)) << "music is not limited, nor counted with the effects";
    EXPECT_TRUE(device().IsPlaying(before));
    EXPECT_TRUE(device().IsPlaying(after));
    // The limit + 2 effects and the one music start make + 3: a voice that was cut short stays in
    // the record.
    EXPECT_EQ(device().CountPlayed("coin"), AudioDevice::kMaxVoicesPerClip + 3) << "every start recorded";
}

TEST_F(AudioDeviceTest, AStoppedVoiceLeavesRoomForANewOne) {
    const AudioClipPtr blip = Clip("blip", 1);
    std::vector<int> voices;
    for (int i = 0; i < AudioDevice::kMaxVoicesPerClip; ++i)
        voices.push_back(device().Play(blip, AudioGroup::Effects, 1, false));
    // The newest voice is stopped, not the oldest. The oldest can then survive the next start only
    // if the stopped voice no longer counts towards the limit.
    device().Stop(voices.back());
    const int next = device().Play(blip, AudioGroup::Effects, 1, false);
    EXPECT_TRUE(device().IsPlaying(voices.front())) << "the oldest still sounds";
    EXPECT_TRUE(device().IsPlaying(next));
}

} // namespace
