// The game's clips as loaded by path: every shipped recipe builds an audible clip, and a missing one
// is reported once.
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipPeak.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;
using audio_test::Peak;

namespace {

class ShippedClipsTest : public testing_support::EngineTest {};

TEST_F(ShippedClipsTest, EveryClipOfTheGameSynthesisesAndIsAudible) {
    for (const char* name :
         {"tap", "pick", "tab", "ticking", "dead", "equip", "hit", "gold", "victory", "upgrade", "music"}) {
        const AudioClipPtr clip = LoadAudioClip(std::string("Audio/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.04f) << name;
        EXPECT_GT(Peak(*clip), 3000) << name;
    }
    EXPECT_NEAR(LoadAudioClip("Audio/music")->length(), 8, 1e-3);
    EXPECT_FALSE(log.ContainsSubstring("audio:"));
}

TEST_F(ShippedClipsTest, AMissingClipIsReportedOnce) {
    EXPECT_FALSE(LoadAudioClip("Audio/none"));
    EXPECT_FALSE(LoadAudioClip("Audio/none"));
    EXPECT_EQ(log.Count("audio: no clip recipe 'Audio/none' in the assets"), 1);
}

} // namespace
