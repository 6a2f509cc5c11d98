// What a player hears through a whole level: every sound the autoplay's run starts, mixed as the
// mixer mixes them (each at its volume, summed, music looping under them), stays below full scale,
// with the music well under the effects. The clips are loud enough alone; this is about their sum
// in a fight or at the boss, where a few overlap.
#include "app/Autoplay.h"
#include "app/GameComponents.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr int kRate = 44100; // the mixer's
constexpr double kFrame = 1.0 / 60;

constexpr size_t kEffectChannels = 15; // as the mixer has: a 16th effect takes the oldest one's

struct Voice {
    AudioClipPtr clip;
    double start, end, volume;
    bool music;
};

// Ends the oldest of the effects `counted` that sound at `start`, when `limit` of them sound.
template <typename Counted>
void EndOldest(std::vector<Voice>& voices, double start, size_t limit, Counted counted) {
    std::vector<Voice*> sounding;
    for (Voice& v : voices)
        if (!v.music && v.end > start && counted(v)) sounding.push_back(&v);
    if (sounding.size() >= limit) sounding.front()->end = start;
}

// The sounds started, each to the end of its clip (a loop, to the end of the mix) or until a newer
// start of the same clip takes its voice (as the device does) or a newer effect takes its channel.
std::vector<Voice> Voices(const std::deque<PlayedSound>& played) {
    std::vector<Voice> voices;
    for (const PlayedSound& sound : played) {
        const AudioClipPtr clip = LoadAudioClip(sound.clip);
        if (!clip) continue;
        const double start = static_cast<double>(sound.frame) * kFrame;
        const bool music = sound.group == AudioGroup::Music;
        if (!music) {
            EndOldest(voices, start, static_cast<size_t>(AudioDevice::kMaxVoicesPerClip),
                      [&](const Voice& v) { return v.clip == clip; });
            EndOldest(voices, start, kEffectChannels, [](const Voice&) { return true; });
        }
        voices.push_back({clip, start, sound.loop ? 1e9 : start + clip->length(), sound.volume, music});
    }
    return voices;
}

struct Mix {
    std::vector<double> left, right;

    void Add(const Voice& voice) {
        const AudioClip& clip = *voice.clip;
        const size_t from = static_cast<size_t>(voice.start * kRate);
        const size_t to = std::min(left.size(), static_cast<size_t>(voice.end * kRate));
        const double step = static_cast<double>(clip.sampleRate) / kRate; // clip samples a mixer sample
        const std::vector<int16_t>& clipLeft = clip.samples();
        const std::vector<int16_t>& clipRight = clip.stereo() ? clip.right() : clipLeft;
        for (size_t i = 0; from + i < to; ++i) {
            const size_t at = static_cast<size_t>(static_cast<double>(i) * step) % clipLeft.size();
            left[from + i] += voice.volume * clipLeft[at];
            right[from + i] += voice.volume * clipRight[at];
        }
    }

    double Peak() const {
        double peak = 0;
        for (size_t i = 0; i < left.size(); ++i)
            peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
        return peak;
    }
};

class LevelMixTest : public testing_support::EngineTest, public testing::WithParamInterface<int> {};

TEST_P(LevelMixTest, EverySoundOfALevelTogetherStaysBelowFullScale) {
    RegisterGameComponents();
    Input::state().screenWidth = 1080;
    Input::state().screenHeight = 1920;
    G::dc().Load();
    ASSERT_TRUE(G::dc().hasConfig());
    PlayerPrefs::SetInt(G::LEVEL, GetParam());
    SceneManager::LoadScene("Prepare");
    engine.Step(engine.options().frameTime);
    Autoplay player(engine);
    const LevelReport report = player.PlayToResult();
    ASSERT_TRUE(report.success) << "the win brings the chest's victory sound";
    engine.RunFrames(60); // the result's own sounds

    const auto& played = AudioDevice::Current().played();
    ASSERT_LT(played.size(), AudioDevice::kKeptPlayed) << "every sound of the level is still on record";
    const double seconds = static_cast<double>(played.back().frame) * kFrame + 2;
    const size_t length = static_cast<size_t>(seconds * kRate);
    Mix mix{std::vector<double>(length), std::vector<double>(length)}, music = mix;
    std::set<std::string> effects;
    for (const Voice& voice : Voices(played)) {
        mix.Add(voice);
        if (voice.music)
            music.Add(voice);
        else
            effects.insert(voice.clip->name);
    }
    for (const char* heard : {"Audio/equip", "Audio/dead", "Audio/boss", "Audio/victory"})
        EXPECT_TRUE(effects.count(heard)) << heard << " is part of a won level";
    const double peak = mix.Peak();
    EXPECT_LT(peak, 0.95 * 32767) << "the loudest moment of the level's mix, of full scale: " << peak / 32767;
    EXPECT_LT(music.Peak(), 0.5 * peak) << "the music sits well under the effects";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMixTest, testing::Values(1, 5));

} // namespace
