// The game's clips as loaded by path: every shipped recipe builds an audible stereo clip of its
// length whose two channels differ and which never reaches full scale; the music loop's end runs
// into its start; a missing or broken recipe is reported once and is silence.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipMeasure.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;
using namespace audio_test;

namespace {

struct ShippedClip {
    const char* name;
    float seconds;
    size_t variants; // at other pitches, for the sounds heard many times in a row
};

class ShippedClipTest : public testing_support::EngineTest,
                        public testing::WithParamInterface<ShippedClip> {};

TEST_P(ShippedClipTest, IsStereoAudibleAndBelowFullScaleAtEveryPitch) {
    const AudioClipPtr clip = LoadAudioClip(std::string("Audio/") + GetParam().name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->variants.size(), GetParam().variants);
    std::vector<AudioClipPtr> pitches{clip};
    pitches.insert(pitches.end(), clip->variants.begin(), clip->variants.end());
    for (const AudioClipPtr& sound : pitches) {
        EXPECT_NEAR(sound->length(), GetParam().seconds, 1e-3);
        ASSERT_TRUE(sound->stereo());
        EXPECT_NE(sound->samples(), sound->right()) << "the two channels differ";
        // Loud enough to hear, never clipped, and with room left for a few to overlap in the mix
        // (tests/e2e/LevelMixTest holds a whole level's sounds below full scale).
        EXPECT_GT(Peak(*sound), 0.3 * 32767);
        EXPECT_LT(Peak(*sound), 0.8 * 32767);
        for (const auto* side : {&sound->samples(), &sound->right()})
            EXPECT_GT(Level(*side, 0, side->size()), 1000) << "not silent on either side";
    }
    EXPECT_FALSE(log.ContainsSubstring("audio:"));
}

INSTANTIATE_TEST_SUITE_P(Recipes, ShippedClipTest,
                         testing::Values(ShippedClip{"tap", 0.07f, 2}, ShippedClip{"pick", 0.12f, 2},
                                         ShippedClip{"tab", 0.08f, 2}, ShippedClip{"ticking", 0.06f, 2},
                                         ShippedClip{"dead", 0.18f, 3}, ShippedClip{"equip", 0.6f, 2},
                                         ShippedClip{"hit", 0.4f, 2}, ShippedClip{"boss", 0.2f, 2},
                                         ShippedClip{"gold", 0.35f, 2}, ShippedClip{"victory", 1.3f, 0},
                                         ShippedClip{"lose", 0.9f, 0}, ShippedClip{"join", 0.3f, 2},
                                         ShippedClip{"upgrade", 0.6f, 0}, ShippedClip{"music", 16, 0}),
                         testing_support::CaseName{});

class ClipLoadTest : public testing_support::EngineTest {};

// Played on repeat, the last sample is followed by the first: that step must look like any other
// step of the music around it, or the loop clicks.
TEST_F(ClipLoadTest, TheMusicLoopRunsFromItsEndIntoItsStartWithoutAClick) {
    const AudioClipPtr music = LoadAudioClip("Audio/music");
    ASSERT_TRUE(music);
    const size_t n = music->samples().size(), around = 64;
    for (const auto* side : {&music->samples(), &music->right()}) {
        const int neighbours = std::max(LargestStep(*side, 0, around), LargestStep(*side, n - around, n));
        EXPECT_LE(std::abs(side->back() - side->front()), neighbours);
        EXPECT_GT(Level(*side, n - around, n), 100) << "the end still sounds, so the join is tested";
    }
}

// Nobody hears a headless run: its clips know their length at once and make their samples only when
// something reads them, once, whichever copy reads first.
TEST_F(ClipLoadTest, AnUnheardClipMakesItsSamplesOnceWhenFirstRead) {
    const AudioClipPtr tap = LoadAudioClip("Audio/tap");
    ASSERT_TRUE(tap);
    EXPECT_NEAR(tap->length(), 0.07f, 1e-3);
    EXPECT_FALSE(tap->samplesMade());
    const AudioClip copy = *tap;
    EXPECT_EQ(copy.samples().size(), tap->samples().size());
    EXPECT_TRUE(tap->samplesMade()) << "a copy shares what it made";
    EXPECT_FLOAT_EQ(tap->length(), static_cast<float>(tap->samples().size()) / tap->sampleRate);
    ASSERT_FALSE(tap->variants.empty());
    EXPECT_FALSE(tap->variants[0]->samplesMade());
    tap->MakeSamples();
    EXPECT_TRUE(tap->variants[0]->samplesMade());

    int renders = 0;
    const AudioClip made(100, [&renders] {
        ++renders;
        return AudioClip::Sides{std::vector<int16_t>(100, 7), {}};
    });
    EXPECT_EQ(renders, 0);
    const AudioClip madeCopy = made;
    EXPECT_EQ(madeCopy.samples(), std::vector<int16_t>(100, 7));
    EXPECT_FALSE(made.stereo());
    EXPECT_EQ(renders, 1);
}

TEST_F(ClipLoadTest, AMissingClipIsReportedOnce) {
    EXPECT_FALSE(LoadAudioClip("Audio/none"));
    EXPECT_FALSE(LoadAudioClip("Audio/none"));
    EXPECT_EQ(log.Count("audio: no clip recipe 'Audio/none' in the assets"), 1);
}

class BrokenRecipeTest : public testing::Test {
protected:
    BrokenRecipeTest() {
        RegisterAudioComponents();
        assets.Write("Audio/good.json", R"({"duration": 0.1, "layers": [{"frequency": 440}]})");
        assets.Write("Audio/broken.json", R"({"duration": 0.1, "layers": [{"wave": "organ"}]})");
        assets.Write("Speakers.json", R"({"name": "Speakers", "components": [
            {"type": "AudioSource", "clip": "Audio/broken"}, {"type": "AudioSource", "clip": "Audio/good"}]})");
    }

    testing_support::TempDir assets, data;
    LogCapture log;
    Engine engine{testing_support::TestOptions(assets, data)};
};

TEST_F(BrokenRecipeTest, NamesTheFileAndKeyAndLeavesThatClipSilent) {
    const auto prefab = Resources::LoadPrefab("Speakers");
    ASSERT_TRUE(prefab) << "a broken clip does not stop what names it from loading";
    GameObject* speakers = Instantiate(*prefab);
    const auto sources = speakers->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_FALSE(sources[0]->clip);
    ASSERT_TRUE(sources[1]->clip);
    EXPECT_EQ(
        log.Count(
            "audio: Audio/broken.json: 'layers[0].wave': expected sine, square, triangle, saw or noise"),
        1);
    sources[0]->Play();
    sources[1]->Play();
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    EXPECT_EQ(AudioDevice::Current().CountPlayed("Audio/good"), 1);
    EXPECT_EQ(AudioDevice::Current().played().size(), 1u);
}

} // namespace
