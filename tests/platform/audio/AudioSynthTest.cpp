/*
 * Runs the synthesiser on small JSON recipes and checks the samples it makes, or the message it
 * gives when a recipe is wrong. The rates are low and the envelopes often have no attack or
 * release, so that times turn into whole sample positions and a pitch can be counted as zero
 * crossings. Good recipes go through a helper that fails the test on an error, while bad ones call
 * the synthesiser directly to get at the text. The tests share no state.
 */
#include "platform/audio/AudioSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipMeasure.h"
#include "support/CaseName.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace platform;
using namespace audio_test;

namespace {

// Both sides of a clip: a layer panned hard to one side is silent on the other, and the width lets
// the right side trail the left by up to 20 ms.
TEST(AudioSynthTest, PanPlacesALayerAndWidthDelaysTheRightSide) {
    const AudioClip left = Synth(R"({"sampleRate": 8000, "duration": 0.1, "width": 0,
        "layers": [{"frequency": 440, "pan": -1}]})");
    ASSERT_TRUE(left.stereo());
    ASSERT_EQ(left.right().size(), left.samples().size());
    EXPECT_GT(PeakOf(left.samples()), 10000);
    EXPECT_EQ(PeakOf(left.right()), 0);

    const AudioClip wide = Synth(R"({"sampleRate": 8000, "duration": 0.1, "width": 1,
        "layers": [{"frequency": 440, "envelope": {"attack": 0}}]})");
    // The 160 samples are 0.02 * 8000. The right side must be silent for that long and then repeat
    // the left side sample for sample.
    const size_t delay = 160; // 20 ms at 8000 per second
    const size_t fade = 32;   // the last 4 ms fade out on both sides
    // Width must make a difference at all.
    EXPECT_NE(wide.samples(), wide.right());
    for (size_t i = 0; i < delay; ++i)
        ASSERT_EQ(wide.right()[i], 0) << i;
    // Stops 32 samples short of the end: the fade falls on both sides at the same moment, but on
    // different parts of the delayed tone, so the samples no longer match there.
    for (size_t i = delay; i < wide.samples().size() - fade; ++i)
        ASSERT_EQ(wide.right()[i], wide.samples()[i - delay]) << i;
}

TEST(AudioSynthTest, ASweepRisesInPitchOverTheClip) {
    const AudioClip clip = Synth(R"({"sampleRate": 8000, "duration": 1,
        "layers": [{"wave": "sine", "frequency": 100, "frequencyEnd": 400, "volume": 1,
                    "envelope": {"attack": 0, "release": 0}}]})");
    ASSERT_EQ(clip.samples().size(), 8000u);
    EXPECT_FLOAT_EQ(clip.length(), 1);
    // Exponential from 100 Hz to 400 Hz: the first tenth is near 100 Hz, the last near 400 Hz.
    EXPECT_NEAR(Crossings(clip.samples(), 0, 800), 2 * 100 * 0.1 * 1.07, 3);
    // At t seconds the pitch is 100 * 4^t. Over the last tenth it climbs from about 348 to 400 Hz,
    // on average 0.93 of 400, which gives about 74 crossings. In the first tenth the average is
    // 1.07 of 100 Hz, about 21 crossings.
    EXPECT_NEAR(Crossings(clip.samples(), 7200, 8000), 2 * 400 * 0.1 * 0.93, 6);
}

TEST(AudioSynthTest, EnvelopeShapesTheVoiceAndLayersAddUpWithoutClipping) {
    const AudioClip clip = Synth(R"({"sampleRate": 8000, "duration": 1,
        "layers": [{"wave": "square", "frequency": 50, "volume": 1,
                    "envelope": {"attack": 0.5, "sustain": 1, "release": 0}},
                   {"wave": "square", "frequency": 50, "volume": 1, "start": 0.5}]})");
    // The largest absolute sample from the first position up to, but not including, the second.
    auto level = [&](size_t from, size_t to) {
        int peak = 0;
        for (size_t i = from; i < to; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(clip.samples()[i])));
        return peak;
    };
    // The attack takes 4000 samples. By sample 400 the voice is at a tenth of its level, and by
    // 3999 it is nearly full, so a quarter lies well between.
    EXPECT_LT(level(0, 400), level(3200, 3999) / 4); // still rising
    EXPECT_EQ(Peak(clip), 32767);                    // two full voices, scaled to full scale
    // Starts 400 samples after the second voice comes in, which leaves time for that voice's own
    // attack.
    EXPECT_NEAR(level(4400, 8000), 32767, 1);
    // The whole clip is scaled by one factor, so the first voice alone reaches only half of full
    // scale. At sample 3900 its attack stands at 0.975, which the 6 % tolerance covers.
    EXPECT_NEAR(level(3000, 3900), 32767 / 2, 32767 * 0.06);
}

TEST(AudioSynthTest, NotesPlayTheLayerOncePerNoteAndNoiseIsTheSameEveryTime) {
    // Each note is a start, a length and a frequency. Here they cover samples 0 to 2000 and 4000
    // to 6000, with silence after each.
    const std::string recipe = R"({"sampleRate": 8000, "duration": 1,
        "layers": [{"wave": "noise", "volume": 0.5, "seed": 9, "envelope": {"attack": 0, "release": 0},
                    "notes": [[0, 0.25, 1], [0.5, 0.25, 1]]}]})";
    const AudioClip a = Synth(recipe), b = Synth(recipe);
    // The same recipe and seed must give identical samples, not just similar noise.
    EXPECT_EQ(a.samples(), b.samples());
    auto silent = [&](size_t from, size_t to) {
        return std::all_of(a.samples().begin() + from, a.samples().begin() + to,
                           [](int16_t s) { return s == 0; });
    };
    EXPECT_FALSE(silent(0, 2000));
    EXPECT_TRUE(silent(2001, 4000));
    EXPECT_FALSE(silent(4000, 6000));
    EXPECT_TRUE(silent(6001, 8000));
}

// A recipe that must be refused and the complete message expected for it.
struct BadRecipe {
    const char* name;
    const char* text;
    const char* error;
};

class AudioSynthBadTest : public testing::TestWithParam<BadRecipe> {};

TEST_P(AudioSynthBadTest, NamesTheKeyAndTheProblem) {
    std::string error;
    // The recipe text is passed in directly; the path serves as the start of the message.
    EXPECT_FALSE(SynthesiseClip(GetParam().text, "Audio/x.json", error));
    // The whole text is compared, so a change to a range, a list of known fields or the wording
    // has to be made in the table too.
    EXPECT_EQ(error, GetParam().error);
}

// Positions in the messages count from 0, as in layers[0]. A factor out of range and an empty list
// of pitches share one message, which states both the allowed count and the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSynthBadTest,
    testing::Values(
        BadRecipe{"NoDuration", R"({"layers": [{}]})", "Audio/x.json: 'duration': missing key"},
        BadRecipe{"NoLayers", R"({"duration": 1, "layers": []})",
                  "Audio/x.json: 'layers': expected a list of at least one layer"},
        BadRecipe{"UnknownWave", R"({"duration": 1, "layers": [{"wave": "organ"}]})",
                  "Audio/x.json: 'layers[0].wave': expected sine, square, triangle, saw or noise"},
        BadRecipe{"VolumeOutOfRange", R"({"duration": 1, "layers": [{"volume": 2}]})",
                  "Audio/x.json: 'layers[0].volume': must lie in [0, 1], found 2"},
        BadRecipe{"UnknownEnvelopeKey", R"({"duration": 1, "layers": [{"envelope": {"hold": 1}}]})",
                  "Audio/x.json: layers[0].envelope: unknown field 'hold'; known fields: attack, decay, "
                  "sustain, release"},
        BadRecipe{"BadNote", R"({"duration": 1, "layers": [{"notes": [[0, 0.1]]}]})",
                  "Audio/x.json: 'layers[0].notes[0]': expected [start in [0, 600], length in (0, 600], "
                  "frequency in [1, 20000]]"},
        BadRecipe{"UnknownFilter", R"({"duration": 1, "layers": [{"filter": {"type": "bandpass"}}]})",
                  "Audio/x.json: 'layers[0].filter.type': expected lowpass or highpass"},
        BadRecipe{"CutoffTooLow",
                  R"({"duration": 1, "layers": [{"filter": {"type": "lowpass", "cutoff": 5}}]})",
                  "Audio/x.json: 'layers[0].filter.cutoff': must lie in [20, 20000], found 5"},
        BadRecipe{"EchoThatNeverDies", R"({"duration": 1, "echo": {"time": 0.1, "feedback": 1},
                  "layers": [{}]})",
                  "Audio/x.json: 'echo.feedback': must lie in [0, 0.9], found 1"},
        BadRecipe{"PitchOutOfRange", R"({"duration": 1, "pitches": [1, 3], "layers": [{}]})",
                  "Audio/x.json: 'pitches': expected a list of 1 to 8 factors in [0.5, 2]"},
        BadRecipe{"NoPitches", R"({"duration": 1, "pitches": [], "layers": [{}]})",
                  "Audio/x.json: 'pitches': expected a list of 1 to 8 factors in [0.5, 2]"},
        BadRecipe{"LoopNotABool", R"({"duration": 1, "loop": 1, "layers": [{}]})",
                  "Audio/x.json: 'loop': expected true or false, found the number 1"}),
    testing_support::CaseName{});

} // namespace
