#include "platform/audio/AudioSynth.h"

#include "platform/sdk/SettingsJson.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {
namespace {

constexpr double kDefaultWidth = 0.3; // of kWidestDelay, for a recipe that names none
constexpr double kWidestDelay = 0.02; // seconds the right side may trail the left

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Adsr {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;

    // Gain at time t of a voice lasting `length` seconds.
    double Gain(double t, double length) const {
        double gain = sustain;
        if (t < attack)
            gain = t / attack;
        else if (t < attack + decay)
            gain = 1 - (1 - sustain) * (t - attack) / decay;
        const double untilEnd = length - t;
        if (release > 0 && untilEnd < release) gain *= std::max(0.0, untilEnd / release);
        return gain;
    }
};

struct Voice {
    Wave wave = Wave::Sine;
    double frequency = 440, frequencyEnd = 0; // 0: no sweep
    double volume = 0.5;
    double start = 0, length = 0; // length 0: to the end of the clip
    double pan = 0;               // -1 left, 0 centre, 1 right
    Adsr envelope;
    uint32_t seed = 1;
};

double Sample(Wave wave, double phase, uint32_t& noise) {
    const double cycle = phase - std::floor(phase); // [0, 1)
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * cycle);
    case Wave::Square:
        return cycle < 0.5 ? 1 : -1;
    case Wave::Triangle:
        return 4 * std::abs(cycle - 0.5) - 1;
    case Wave::Saw:
        return 2 * cycle - 1;
    case Wave::Noise:
        noise = noise * 1664525u + 1013904223u; // a fixed sequence: the same clip every build
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
    }
    return 0;
}

// Centre plays at full gain on both sides; a pan takes the far side down toward silence.
void Render(const Voice& v, int sampleRate, std::vector<double>& left, std::vector<double>& right) {
    const double gainLeft = std::min(1.0, 1 - v.pan), gainRight = std::min(1.0, 1 + v.pan);
    std::vector<double>& mix = left;
    const size_t first = static_cast<size_t>(std::lround(v.start * sampleRate));
    const size_t count = static_cast<size_t>(std::lround(v.length * sampleRate));
    double phase = 0;
    uint32_t noise = v.seed;
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double u = v.length > 0 ? t / v.length : 0;
        // Sweeps are exponential, as pitch is heard.
        const double f =
            v.frequencyEnd > 0 ? v.frequency * std::pow(v.frequencyEnd / v.frequency, u) : v.frequency;
        const double s = v.volume * v.envelope.Gain(t, v.length) * Sample(v.wave, phase, noise);
        mix[first + i] += gainLeft * s;
        right[first + i] += gainRight * s;
        phase += f / sampleRate;
    }
}

class RecipeReader {
public:
    RecipeReader(std::string_view source) : json_(std::string(source)), source_(source) {}

    bool Read(std::string_view text, int& sampleRate, double& duration, double& width,
              std::vector<Voice>& voices) {
        nlohmann::json root;
        double rate = sampleRate;
        if (!json_.Parse(text, root) ||
            !json_.OnlyKnownKeys(root, "", {"sampleRate", "duration", "width", "layers"}) ||
            !json_.Number(root, "", "sampleRate", 8000, 48000, rate) ||
            !json_.Number(root, "", "duration", 0.001, 600, duration) ||
            !json_.Number(root, "", "width", 0, 1, width))
            return false;
        sampleRate = static_cast<int>(rate);
        if (!root.contains("duration")) return Fail("duration", "missing key");
        const auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array() || layers->empty())
            return Fail("layers", "expected a list of at least one layer");
        for (size_t i = 0; i < layers->size(); ++i)
            if (!Layer((*layers)[i], "layers[" + std::to_string(i) + "]", duration, voices)) return false;
        return true;
    }

    std::string error() const { return error_.empty() ? json_.error() : error_; }

private:
    bool Layer(const nlohmann::json& layer, const std::string& path, double duration,
               std::vector<Voice>& voices) {
        if (!layer.is_object()) return Fail(path, "expected an object");
        Voice v;
        std::string wave = "sine";
        nlohmann::json envelope;
        double seed = 1;
        if (!json_.OnlyKnownKeys(layer, path,
                                 {"wave", "frequency", "frequencyEnd", "volume", "start", "length",
                                  "envelope", "notes", "seed", "pan"}) ||
            !json_.Text(layer, path, "wave", wave) ||
            !json_.Number(layer, path, "frequency", 1, 20000, v.frequency) ||
            !json_.Number(layer, path, "frequencyEnd", 1, 20000, v.frequencyEnd) ||
            !json_.Number(layer, path, "volume", 0, 1, v.volume) ||
            !json_.Number(layer, path, "start", 0, 600, v.start) ||
            !json_.Number(layer, path, "length", 0, 600, v.length) ||
            !json_.Number(layer, path, "seed", 0, 4e9, seed) ||
            !json_.Number(layer, path, "pan", -1, 1, v.pan) || !Envelope(layer, path, envelope) ||
            !json_.Number(envelope, path + ".envelope", "attack", 0, 60, v.envelope.attack) ||
            !json_.Number(envelope, path + ".envelope", "decay", 0, 60, v.envelope.decay) ||
            !json_.Number(envelope, path + ".envelope", "sustain", 0, 1, v.envelope.sustain) ||
            !json_.Number(envelope, path + ".envelope", "release", 0, 60, v.envelope.release))
            return false;
        static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                              {"square", Wave::Square},
                                                              {"triangle", Wave::Triangle},
                                                              {"saw", Wave::Saw},
                                                              {"noise", Wave::Noise}};
        const auto known = std::find_if(std::begin(kWaves), std::end(kWaves),
                                        [&](const auto& w) { return wave == w.first; });
        if (known == std::end(kWaves))
            return Fail(path + ".wave", "expected sine, square, triangle, saw or noise");
        v.wave = known->second;
        v.seed = static_cast<uint32_t>(seed);
        if (v.length == 0) v.length = std::max(0.0, duration - v.start);
        const auto notes = layer.find("notes");
        if (notes == layer.end()) {
            voices.push_back(v);
            return true;
        }
        if (!notes->is_array()) return Fail(path + ".notes", "expected a list of [start, length, frequency]");
        for (size_t n = 0; n < notes->size(); ++n) {
            const auto& note = (*notes)[n];
            const bool numbers =
                note.is_array() && note.size() == 3 &&
                std::all_of(note.begin(), note.end(), [](const auto& x) { return x.is_number(); });
            // The same bounds as a layer's: a start of 1e300 has no sample position.
            if (!numbers || !(note[0].get<double>() >= 0 && note[0].get<double>() <= 600) ||
                !(note[1].get<double>() > 0 && note[1].get<double>() <= 600) ||
                !(note[2].get<double>() >= 1 && note[2].get<double>() <= 20000))
                return Fail(path + ".notes[" + std::to_string(n) + "]",
                            "expected [start in [0, 600], length in (0, 600], frequency in [1, 20000]]");
            Voice played = v;
            played.start = note[0].get<double>();
            played.length = note[1].get<double>();
            played.frequency = note[2].get<double>();
            played.frequencyEnd = 0;
            voices.push_back(played);
        }
        return true;
    }

    bool Envelope(const nlohmann::json& layer, const std::string& path, nlohmann::json& envelope) {
        const auto it = layer.find("envelope");
        envelope = it == layer.end() ? nlohmann::json::object() : *it;
        if (!envelope.is_object()) return Fail(path + ".envelope", "expected an object");
        return json_.OnlyKnownKeys(envelope, path + ".envelope", {"attack", "decay", "sustain", "release"});
    }

    bool Fail(const std::string& where, std::string_view problem) {
        error_ = source_ + ": '" + where + "': " + std::string(problem);
        return false;
    }

    SettingsJson json_;
    std::string source_;
    std::string error_;
};

} // namespace

std::optional<AudioClip> SynthesiseClip(std::string_view recipe, std::string_view source,
                                        std::string& error) {
    int sampleRate = 22050;
    double duration = 0, width = kDefaultWidth;
    std::vector<Voice> voices;
    RecipeReader reader(source);
    if (!reader.Read(recipe, sampleRate, duration, width, voices)) {
        error = reader.error();
        return std::nullopt;
    }
    const size_t length = static_cast<size_t>(std::lround(duration * sampleRate));
    std::vector<double> left(length, 0.0), right(length, 0.0);
    for (const Voice& v : voices)
        Render(v, sampleRate, left, right);
    // Width: the right side comes a few milliseconds late, which the ear hears as space, not echo.
    const size_t delay = static_cast<size_t>(std::lround(width * kWidestDelay * sampleRate));
    if (delay > 0 && delay < length) {
        std::copy_backward(right.begin(), right.end() - static_cast<std::ptrdiff_t>(delay), right.end());
        std::fill(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(delay), 0.0);
    }
    // Layers may add up past full scale: the whole clip is scaled down rather than clipped.
    double peak = 0;
    for (const auto* side : {&left, &right})
        for (double s : *side)
            peak = std::max(peak, std::abs(s));
    const double scale = peak > 1 ? 1 / peak : 1;
    AudioClip clip;
    clip.sampleRate = sampleRate;
    for (auto [side, out] : {std::pair{&left, &clip.samples}, std::pair{&right, &clip.right}}) {
        out->reserve(length);
        for (double s : *side)
            out->push_back(static_cast<int16_t>(std::lround(s * scale * 32767)));
    }
    return clip;
}

} // namespace platform
