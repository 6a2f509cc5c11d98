/*
 * Turns the audio recipes into WAV files and logs a measured line for each, so that sounds can be
 * judged by ear and by number. RunSoundReport starts an engine, gathers the recipe names and loads
 * each clip; the clip and its variants then go through WriteWav and Describe, which treat mono as
 * two equal sides. Failures are counted, not fatal, and decide the exit code.
 */
#include "app/tools/SoundReport.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLevels.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace Log = platform::Log;

namespace {

// Writes the low bytes of the value, lowest first, as WAV needs whatever the machine's byte order:
// 0x1234 in 2 bytes goes out as 34, then 12.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const fs::path& file, const platform::AudioClip& clip) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::vector<int16_t>& left = clip.samples();
    const std::vector<int16_t>& right = clip.stereo() ? clip.right() : left;
    const uint32_t frames = static_cast<uint32_t>(left.size()), rate = static_cast<uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format block, 8 for
    // the data header, then 4 a frame; 100 frames give 436.
    Put(out, 36 + frames * 4, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);       // format block size
    Put(out, 1, 2);        // integer samples
    Put(out, 2, 2);        // two channels
    Put(out, rate, 4);     // frames a second
    Put(out, rate * 4, 4); // bytes a second
    Put(out, 4, 2);        // bytes a frame
    Put(out, 16, 2);       // bits a sample
    out.write("data", 4);
    Put(out, frames * 4, 4);
    for (size_t i = 0; i < frames; ++i) {
        Put(out, static_cast<uint16_t>(left[i]), 2);
        Put(out, static_cast<uint16_t>(right[i]), 2);
    }
    // Closing flushes the buffer, so a full disk shows in the stream state tested next.
    out.close();
    return static_cast<bool>(out);
}

std::string Db(double level) {
    char text[16];
    // Full scale, 32767, gives 0.0 and a tenth of it -20.0; silence has no logarithm and gets
    // -96.0 instead.
    std::snprintf(text, sizeof text, "%.1f", level > 0 ? 20 * std::log10(level / 32767) : -96.0);
    return text;
}

std::string Describe(const platform::AudioClip& clip) {
    const std::vector<int16_t>& left = clip.samples();
    const std::vector<int16_t>& right = clip.stereo() ? clip.right() : left;
    const size_t n = left.size();
    double difference = 0;
    for (size_t i = 0; i < n; ++i)
        difference += std::abs(left[i] - right[i]);
    // A clip shorter than 64 samples is measured whole, which also keeps n - around from wrapping
    // below zero.
    const size_t around = std::min<size_t>(n, 64);
    const int seam = n > 0 ? std::abs(left.back() - left.front()) : 0;
    const int steps =
        std::max(platform::LargestStep(left, 0, around), platform::LargestStep(left, n - around, n));
    char text[200];
    // Loudness is the root mean square of the two sides' levels, so equal sides of 1000 give 1000,
    // not 1414.
    std::snprintf(
        text, sizeof text,
        "%.3f s at %d Hz, peak %s dBFS, loudness %s dBFS, sides differ by %.0f a sample, "
        "end to start %d (steps around it up to %d)",
        clip.length(), clip.sampleRate, Db(platform::Peak(clip)).c_str(),
        Db(std::hypot(platform::Level(left, 0, n), platform::Level(right, 0, n)) / std::sqrt(2)).c_str(),
        n > 0 ? difference / static_cast<double>(n) : 0.0, seam, steps);
    return text;
}

} // namespace

int RunSoundReport(const CommandLine& options) {
    const platform::EngineOptions engineOptions = options.ForEngine();
    platform::Engine engine(engineOptions);
    std::error_code ec;
    fs::create_directories(options.sounds, ec);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(engineOptions.assetsDir / "Audio", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) Log::Error("sounds: no recipes in " + (engineOptions.assetsDir / "Audio").string());
    int problems = names.empty() ? 1 : 0;
    for (const std::string& name : names) {
        const platform::AudioClipPtr clip = platform::LoadAudioClip("Audio/" + name);
        if (!clip) { // the loader has said why
            ++problems;
            continue;
        }
        // The clip comes first, so a recipe named hit with two variants gives hit.wav, hit-2.wav
        // and hit-3.wav.
        std::vector<platform::AudioClipPtr> pitches{clip};
        pitches.insert(pitches.end(), clip->variants.begin(), clip->variants.end());
        for (size_t i = 0; i < pitches.size(); ++i) {
            const std::string file = name + (i == 0 ? "" : "-" + std::to_string(i + 1)) + ".wav";
            if (!WriteWav(options.sounds / file, *pitches[i])) {
                Log::Error("sounds: cannot write " + (options.sounds / file).string());
                ++problems;
            }
            Log::Info("sounds: " + file + ": " + Describe(*pitches[i]));
        }
    }
    return problems == 0 ? 0 : 1;
}
