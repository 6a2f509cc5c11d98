// What the synthesiser does past the plain voice: filters, detune between the sides, echoes, the
// clip's peak level and loops that fold their tails back onto their start.
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipMeasure.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;
using namespace audio_test;

namespace {

// One filter and the layer it is tried on. Both texts are pieces of JSON which the test joins into
// a recipe, so the layer has no braces of its own while the filter is a whole object.
struct FilterCase {
    const char* name;
    const char* layer;  // without its filter
    const char* filter; // what is put on it
    double most;        // of the unfiltered level that may pass
};

class FilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, TakesOutTheBandItStops) {
    // The text stops inside the layer's open brace, so that the same layer can be closed at once
    // or given a filter first.
    const std::string head = R"({"sampleRate": 22050, "duration": 0.5, "width": 0, "layers": [{)";
    const std::string layer = GetParam().layer;
    const AudioClip plain = Synth(head + layer + "}]}");
    const AudioClip filtered = Synth(head + layer + R"(, "filter": )" + GetParam().filter + "}]}");
    const size_t n = plain.samples().size();
    // The first 1000 samples, about 45 ms, are left out so that the start of the sound does not
    // weigh on the comparison.
    EXPECT_LT(Level(filtered.samples(), 1000, n), GetParam().most * Level(plain.samples(), 1000, n));
    // Without this, a filter that silenced everything would pass the limit above.
    EXPECT_GT(Level(filtered.samples(), 1000, n), 0);
}

// The first two cases put the sound well outside the band that passes, so little may remain. In
// the third the sine lies far below the cutoff; a limit of 1.01 means the filter may not make it
// noticeably louder.
INSTANTIATE_TEST_SUITE_P(Cases, FilterTest,
                         testing::Values(FilterCase{"LowPassDullsAHighSquare",
                                                    R"("wave": "square", "frequency": 4000, "volume": 1)",
                                                    R"({"type": "lowpass", "cutoff": 300})", 0.15},
                                         FilterCase{"HighPassThinsALowSine",
                                                    R"("wave": "sine", "frequency": 80, "volume": 1)",
                                                    R"({"type": "highpass", "cutoff": 3000})", 0.1},
                                         FilterCase{"LowPassLetsALowSineThrough",
                                                    R"("wave": "sine", "frequency": 100, "volume": 1)",
                                                    R"({"type": "lowpass", "cutoff": 5000})", 1.01}),
                         testing_support::CaseName{});

TEST(AudioSynthEffectsTest, ASweptCutoffOpensTheFilterOverTheVoice) {
    const AudioClip clip = Synth(R"({"sampleRate": 22050, "duration": 1, "width": 0,
        "layers": [{"wave": "noise", "volume": 1, "envelope": {"attack": 0, "release": 0},
                    "filter": {"type": "lowpass", "cutoff": 100, "cutoffEnd": 10000}}]})");
    // Both windows are 3000 samples long, one near the start and one near the end. The envelope
    // has no attack or release, so the rise in level comes from the opening filter.
    EXPECT_GT(Level(clip.samples(), 19000, 22000), 3 * Level(clip.samples(), 500, 3500));
}

TEST(AudioSynthEffectsTest, DetuneSetsTheSidesApartInPitch) {
    // The width is 0, so the sides differ by the detune alone. 50 cents is a factor of
    // 2^(50/1200), about 1.0293, and a wave crosses zero twice per cycle, hence the 2 in the
    // counts below.
    const AudioClip clip = Synth(R"({"sampleRate": 22050, "duration": 1, "width": 0,
        "layers": [{"frequency": 1000, "detune": 100, "envelope": {"attack": 0, "release": 0}}]})");
    const size_t n = clip.samples().size();
    // 50 cents either way of 1000 Hz: 971 Hz on the left, 1029 Hz on the right.
    EXPECT_NEAR(Crossings(clip.samples(), 0, n), 2 * 971.5, 3);
    EXPECT_NEAR(Crossings(clip.right(), 0, n), 2 * 1029.3, 3);
}

// A 10 ms blip with echoes 0.1 s apart, each half the last.
AudioClip Echoed(bool pingPong) {
    return Synth(std::string(R"({"sampleRate": 8000, "duration": 0.5, "width": 0,
        "echo": {"time": 0.1, "feedback": 0.5, "mix": 1, "pingPong": )") +
                 (pingPong ? "true" : "false") + R"(},
        "layers": [{"frequency": 400, "volume": 1, "length": 0.01,
                    "envelope": {"attack": 0, "release": 0}}]})");
}

TEST(AudioSynthEffectsTest, AnEchoRepeatsTheSoundFadingByItsFeedback) {
    const AudioClip clip = Echoed(false);
    // The window of 80 samples is exactly the blip's 10 ms at 8000 per second, so each call
    // measures one repeat.
    auto at = [&](double t) { return Level(clip.samples(), size_t(t * 8000), size_t(t * 8000) + 80); };
    EXPECT_GT(at(0.1), 0.3 * at(0));
    EXPECT_NEAR(at(0.2) / at(0.1), 0.5, 0.02);
    EXPECT_NEAR(at(0.3) / at(0.2), 0.5, 0.02);
    // The blip ends at sample 80 and its first echo starts at 800.
    EXPECT_EQ(Level(clip.samples(), 120, 800), 0) << "nothing between the blip and its first echo";
    EXPECT_EQ(clip.samples(), clip.right());
}

TEST(AudioSynthEffectsTest, APingPongEchoBouncesBetweenTheSides) {
    const AudioClip clip = Echoed(true);
    auto at = [&](const std::vector<int16_t>& side, double t) {
        return Level(side, size_t(t * 8000), size_t(t * 8000) + 80);
    };
    // The echoes take turns: left at 0.1 s, right at 0.2 s, left again at 0.3 s. The side whose
    // turn it is not must be exactly silent.
    EXPECT_GT(at(clip.samples(), 0.1), 0);
    EXPECT_EQ(at(clip.right(), 0.1), 0);
    EXPECT_EQ(at(clip.samples(), 0.2), 0);
    EXPECT_GT(at(clip.right(), 0.2), 0);
    EXPECT_GT(at(clip.samples(), 0.3), 0);
}

TEST(AudioSynthEffectsTest, PeakSetsTheLoudestSampleOfTheClip) {
    // One quiet layer that has to be raised and two full ones that have to be brought down, so the
    // peak is shown to work both ways.
    for (const char* volumes :
         {R"([{"volume": 0.05}])", R"([{"volume": 1}, {"volume": 1, "frequency": 660}])"}) {
        const AudioClip clip = Synth(
            std::string(R"({"sampleRate": 8000, "duration": 0.2, "peak": 0.5, "layers": )") + volumes + "}");
        // Half of full scale: 0.5 * 32767 = 16383.5, so rounding either way is within 1.
        EXPECT_NEAR(Peak(clip), 16384, 1) << volumes;
    }
}

TEST(AudioSynthEffectsTest, PitchesMakeTheClipAgainAtEachFactor) {
    const std::string layers = R"("layers": [{"frequency": 400, "frequencyEnd": 800, "volume": 0.5,
        "envelope": {"attack": 0, "release": 0}}]})";
    const AudioClip plain = Synth(R"({"sampleRate": 8000, "duration": 1, )" + layers);
    const AudioClip varied =
        Synth(R"({"sampleRate": 8000, "duration": 1, "pitches": [1, 1.5, 0.5], )" + layers);
    EXPECT_EQ(varied.samples(), plain.samples()) << "the first factor is the clip itself";
    EXPECT_TRUE(plain.variants.empty());
    ASSERT_EQ(varied.variants.size(), 2u);
    const int crossings = Crossings(plain.samples(), 0, 8000);
    for (auto [variant, factor] : {std::pair{varied.variants[0], 1.5}, std::pair{varied.variants[1], 0.5}}) {
        // The variant is as long as the clip although its pitch differs. Playing the same samples
        // faster by 1.5 would have left only two thirds of them.
        ASSERT_EQ(variant->samples().size(), plain.samples().size());
        EXPECT_TRUE(variant->stereo());
        // Both ends of the sweep scale by the factor, so the number of crossings over the whole
        // clip does too.
        EXPECT_NEAR(Crossings(variant->samples(), 0, 8000), factor * crossings, 4) << factor;
    }
}

// A 200 Hz note from 0.5 s to 1.3 s in a clip of 1 s.
AudioClip NoteOverTheEnd(bool loop) {
    return Synth(std::string(R"({"sampleRate": 8000, "duration": 1, "width": 0.5, "loop": )") +
                 (loop ? "true" : "false") + R"(,
        "layers": [{"frequency": 200, "volume": 0.5, "start": 0.5, "length": 0.8,
                    "envelope": {"attack": 0.01, "release": 0.01}}]})");
}

TEST(AudioSynthEffectsTest, ALoopFoldsWhatRingsPastItsEndOntoItsStart) {
    const AudioClip once = NoteOverTheEnd(false), looped = NoteOverTheEnd(true);
    ASSERT_EQ(looped.samples().size(), 8000u);
    // The note starts at sample 4000. Its last 0.3 s, 2400 samples, lie past the end, and without
    // a loop none of that may show up at the start.
    EXPECT_EQ(Level(once.samples(), 0, 2400), 0);
    EXPECT_GT(Level(looped.samples(), 0, 2300), 4000) << "the last 0.3 s of the note";
    // The folded tail ends at 2400 and the note itself begins at 4000, so the stretch between them
    // stays silent.
    EXPECT_EQ(Level(looped.samples(), 2500, 4000), 0);
    // The note runs on across the loop point, on both sides (the right one trails by 10 ms).
    for (const auto* side : {&looped.samples(), &looped.right()}) {
        // The jump from the last sample to the first, as heard when the loop comes round. It may
        // be no larger than the steps inside the note; 200 samples hold five cycles of 200 Hz.
        const int step = std::abs(side->back() - side->front());
        EXPECT_LE(step, LargestStep(*side, 0, 200));
        // Shows that the note really sounds there, since a silent side would have no step at all
        // and would pass the check above.
        EXPECT_GT(LargestStep(*side, 0, 200), 1000);
    }
    // The window stops 50 samples before the end, clear of the short fade that closes a clip.
    EXPECT_GT(Level(once.samples(), 7700, 7950), 4000) << "played once, the note is cut at the end";
}

} // namespace
