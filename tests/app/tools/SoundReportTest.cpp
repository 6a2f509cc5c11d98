// `throng --sounds DIR`: every clip and variant as a WAV file holding the synthesised samples, a
// line a clip, and a broken recipe named with a failing exit.
#include "platform/audio/AudioSynth.h"
#include "support/EngineFixture.h"
#include "support/RunThrong.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testing_support::RunResult;
using testing_support::RunThrong;

// Writes small sound recipes into a temporary asset folder, runs the program on it and reads the
// WAV files back byte by byte. The expected samples come from calling SynthesiseClip on the same
// recipe, so the file is compared with the synthesiser and not with stored numbers. This recipe
// has two pitches, which give chime.wav and chime-2.wav, and a pan that makes it stereo.
constexpr const char* kChime = R"({"duration": 0.05, "sampleRate": 8000, "pitches": [1, 1.5],
    "layers": [{"frequency": 700, "pan": 0.5}]})";

// Binary mode matters, because a text mode read may change line ending bytes on some platforms and
// shift the samples.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number by starting at its last byte: 40 1F 00 00 gives 0x1F40, which is
// 8000. The cast to uint8_t stops a byte above 0x7F from being sign-extended.
uint32_t Field(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

TEST(SoundReportTest, WritesEachClipAndVariantAsAWavFileAndReportsIt) {
    testing_support::TempDir assets, out;
    assets.Write("Audio/chime.json", kChime);
    const RunResult run =
        RunThrong("--sounds " + out.path().string() + " --assets " + assets.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("sounds: chime.wav: 0.050 s at 8000 Hz, peak "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("sounds: chime-2.wav: "), std::string::npos) << run.output;

    std::string error;
    const auto clip = platform::SynthesiseClip(kChime, "chime.json", error);
    ASSERT_TRUE(clip) << error;
    const std::string wav = Bytes(out.path() / "chime.wav");
    // The header takes 44 bytes, and each frame takes 4, two channels of 16 bits. For example, 400
    // frames make 1644 bytes. The loop below relies on this size.
    ASSERT_EQ(wav.size(), 44 + clip->samples().size() * 4);
    // Bytes 4 to 7 hold the size of the file and are skipped.
    EXPECT_EQ(wav.substr(0, 4) + wav.substr(8, 8), "RIFFWAVEfmt ");
    EXPECT_EQ(Field(wav, 22, 2), 2u) << "two channels";
    EXPECT_EQ(Field(wav, 24, 4), 8000u);
    EXPECT_EQ(Field(wav, 34, 2), 16u);
    for (size_t i = 0; i < clip->samples().size(); ++i) {
        // Samples are interleaved, the left one first and the right one two bytes later. The cast
        // to int16_t brings back the sign that Field drops.
        ASSERT_EQ(static_cast<int16_t>(Field(wav, 44 + i * 4, 2)), clip->samples()[i]) << i;
        ASSERT_EQ(static_cast<int16_t>(Field(wav, 46 + i * 4, 2)), clip->right()[i]) << i;
    }
    // The second pitch, 1.5, must not change the length of the clip.
    EXPECT_EQ(Bytes(out.path() / "chime-2.wav").size(), wav.size());
}

// The volume of 3 is out of range, so this recipe gives no file, while the valid one beside it
// still does.
TEST(SoundReportTest, ABrokenRecipeIsNamedAndFailsTheRunButTheRestAreWritten) {
    testing_support::TempDir assets, out;
    assets.Write("Audio/chime.json", kChime);
    assets.Write("Audio/broken.json", R"({"duration": 0.05, "layers": [{"volume": 3}]})");
    const RunResult run =
        RunThrong("--sounds " + out.path().string() + " --assets " + assets.path().string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Audio/broken.json: 'layers[0].volume': must lie in [0, 1], found 3"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(out.path() / "chime.wav"));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "broken.wav"));
}

} // namespace
