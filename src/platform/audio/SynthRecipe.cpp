/*
 * Turns a recipe's JSON into a SynthRecipe, checking it on the way, and computes the envelope's
 * gain. ReadSynthRecipe makes a RecipeReader for one text; its Read takes the keys of the whole
 * clip, then passes each layer to Layer, which adds one voice, or one per note through Notes. The
 * duration has to be known before the layers, since a layer without a length runs to the clip's
 * end. The first fault ends the reading, and by then the recipe may be partly filled.
 */
#include "platform/audio/SynthRecipe.h"

#include "platform/sdk/SettingsJson.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

// Rises from 0 to 1 over the attack, falls to sustain over the decay, then holds. With attack
// 0.005, decay 0.05 and sustain 0.4, the gain at 0.03 is 1 - 0.6 * 0.025 / 0.05 = 0.7. From t = 0
// on, a zero attack or decay skips its branch, so nothing is divided by zero.
double Adsr::Gain(double t, double length) const {
    double gain = sustain;
    if (t < attack)
        gain = t / attack;
    else if (t < attack + decay)
        gain = 1 - (1 - sustain) * (t - attack) / decay;
    // The release is counted back from the end and lies within the length: with release 0.01 and
    // length 0.15, the gain at 0.145 is halved. It multiplies the gain so far, so a voice shorter
    // than its release starts below full gain. Past the end the gain stays 0.
    const double untilEnd = length - t;
    if (release > 0 && untilEnd < release) gain *= std::max(0.0, untilEnd / release);
    return gain;
}

namespace {

// Reads one recipe. Its methods return false on a fault, which lets them be chained with || and
// stops at the first one.
class RecipeReader {
public:
    explicit RecipeReader(std::string_view source) : json_(std::string(source)), source_(source) {}

    bool Read(std::string_view text, SynthRecipe& recipe) {
        nlohmann::json root;
        // Read as a double like the other numbers and cut to a whole rate below, so 22050.7
        // becomes 22050.
        double rate = recipe.sampleRate;
        if (!json_.Parse(text, root) ||
            !json_.OnlyKnownKeys(
                root, "", {"sampleRate", "duration", "width", "peak", "loop", "pitches", "echo", "layers"}) ||
            !json_.Number(root, "", "sampleRate", 8000, 48000, rate) ||
            !json_.Number(root, "", "duration", 0.001, 60, recipe.duration) ||
            !json_.Number(root, "", "width", 0, 1, recipe.width) ||
            !json_.Number(root, "", "peak", 0.01, 1, recipe.peak) ||
            !json_.Bool(root, "", "loop", recipe.loop) || !Pitches(root, recipe.pitches) ||
            !Echo(root, recipe.echo))
            return false;
        recipe.sampleRate = static_cast<int>(rate);
        // Unlike rate, width and peak, the duration has no usable default: it starts at 0.
        if (!root.contains("duration")) return Fail("duration", "missing key");
        const auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array() || layers->empty())
            return Fail("layers", "expected a list of at least one layer");
        // The index goes into the path, so a fault in the third layer is reported under layers[2].
        for (size_t i = 0; i < layers->size(); ++i)
            if (!Layer((*layers)[i], "layers[" + std::to_string(i) + "]", recipe)) return false;
        return true;
    }

    // Faults found here are in error_; when that is empty the fault came from json_.
    std::string error() const { return error_.empty() ? json_.error() : error_; }

private:
    // Without the key the recipe keeps the factors it came with, by default the single factor 1.
    bool Pitches(const nlohmann::json& root, std::vector<double>& pitches) {
        const auto it = root.find("pitches");
        if (it == root.end()) return true;
        constexpr size_t kMost = 8;
        const bool factors = it->is_array() && !it->empty() && it->size() <= kMost &&
                             std::all_of(it->begin(), it->end(), [](const nlohmann::json& p) {
                                 // The type is tested first, as get would throw on a value such as
                                 // a string.
                                 return p.is_number() && p.get<double>() >= 0.5 && p.get<double>() <= 2;
                             });
        if (!factors) return Fail("pitches", "expected a list of 1 to 8 factors in [0.5, 2]");
        pitches = it->get<std::vector<double>>();
        return true;
    }

    // Feedback stops at 0.9, below 1, so each repeat is quieter than the one before and the echo
    // dies away.
    bool Echo(const nlohmann::json& root, SynthEcho& echo) {
        nlohmann::json section;
        return json_.Section(root, "echo", {"time", "feedback", "mix", "pingPong"}, section) &&
               json_.Number(section, "echo", "time", 0, 2, echo.time) &&
               json_.Number(section, "echo", "feedback", 0, 0.9, echo.feedback) &&
               json_.Number(section, "echo", "mix", 0, 1, echo.mix) &&
               json_.Bool(section, "echo", "pingPong", echo.pingPong);
    }

    // Fills one voice from the layer's keys and adds it to the recipe, or uses it as the pattern
    // for the layer's notes.
    bool Layer(const nlohmann::json& layer, const std::string& path, SynthRecipe& recipe) {
        if (!layer.is_object()) return Fail(path, "expected an object");
        SynthVoice v;
        std::string wave = "sine";
        nlohmann::json envelope, filter;
        double seed = 1;
        // The order counts: Object sets envelope, as an empty object when the key is absent,
        // before the Number calls read from it.
        if (!json_.OnlyKnownKeys(layer, path,
                                 {"wave", "frequency", "frequencyEnd", "volume", "start", "length",
                                  "envelope", "filter", "notes", "seed", "pan", "detune"}) ||
            !json_.Text(layer, path, "wave", wave) ||
            !json_.Number(layer, path, "frequency", 1, 20000, v.frequency) ||
            !json_.Number(layer, path, "frequencyEnd", 1, 20000, v.frequencyEnd) ||
            !json_.Number(layer, path, "volume", 0, 1, v.volume) ||
            !json_.Number(layer, path, "start", 0, 600, v.start) ||
            !json_.Number(layer, path, "length", 0, 600, v.length) ||
            !json_.Number(layer, path, "seed", 0, 4e9, seed) ||
            !json_.Number(layer, path, "pan", -1, 1, v.pan) ||
            !json_.Number(layer, path, "detune", 0, 100, v.detune) ||
            !Object(layer, path, "envelope", {"attack", "decay", "sustain", "release"}, envelope) ||
            !json_.Number(envelope, path + ".envelope", "attack", 0, 60, v.envelope.attack) ||
            !json_.Number(envelope, path + ".envelope", "decay", 0, 60, v.envelope.decay) ||
            !json_.Number(envelope, path + ".envelope", "sustain", 0, 1, v.envelope.sustain) ||
            !json_.Number(envelope, path + ".envelope", "release", 0, 60, v.envelope.release) ||
            !Filter(layer, path, v.filter) || !WaveNamed(wave, path, v.wave))
            return false;
        // The bound of 4e9 lies below 2^32, so the value fits in 32 bits.
        v.seed = static_cast<uint32_t>(seed);
        // With a duration of 0.15 and a start of 0.05 the length becomes 0.1; a start past the end
        // gives 0. A length written as 0 counts as left out.
        if (v.length == 0) v.length = std::max(0.0, recipe.duration - v.start);
        const auto notes = layer.find("notes");
        if (notes == layer.end()) {
            recipe.voices.push_back(v);
            return true;
        }
        // The notes take the place of the layer's own voice, so an empty list adds none.
        return Notes(*notes, path + ".notes", v, recipe.voices);
    }

    bool Filter(const nlohmann::json& layer, const std::string& path, SynthFilter& filter) {
        nlohmann::json section;
        std::string type;
        if (!Object(layer, path, "filter", {"type", "cutoff", "cutoffEnd"}, section) ||
            !json_.Text(section, path + ".filter", "type", type) ||
            !json_.Number(section, path + ".filter", "cutoff", 20, 20000, filter.cutoff) ||
            !json_.Number(section, path + ".filter", "cutoffEnd", 20, 20000, filter.cutoffEnd))
            return false;
        // An absent or empty section leaves the type at None. A section with any key in it must
        // name its type too.
        if (section.empty()) return true;
        if (type == "lowpass")
            filter.type = SynthFilter::Type::LowPass;
        else if (type == "highpass")
            filter.type = SynthFilter::Type::HighPass;
        else
            return Fail(path + ".filter.type", "expected lowpass or highpass");
        return true;
    }

    // Names match exactly, case included, and `wave` is written only on a match.
    bool WaveNamed(const std::string& name, const std::string& path, Wave& wave) {
        static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                              {"square", Wave::Square},
                                                              {"triangle", Wave::Triangle},
                                                              {"saw", Wave::Saw},
                                                              {"noise", Wave::Noise}};
        const auto known = std::find_if(std::begin(kWaves), std::end(kWaves),
                                        [&](const auto& w) { return name == w.first; });
        if (known == std::end(kWaves))
            return Fail(path + ".wave", "expected sine, square, triangle, saw or noise");
        wave = known->second;
        return true;
    }

    bool Notes(const nlohmann::json& notes, const std::string& path, const SynthVoice& voice,
               std::vector<SynthVoice>& voices) {
        if (!notes.is_array()) return Fail(path, "expected a list of [start, length, frequency]");
        for (size_t n = 0; n < notes.size(); ++n) {
            const auto& note = notes[n];
            // The shape is settled first, so the checks below can index three numbers without a
            // throw.
            const bool numbers =
                note.is_array() && note.size() == 3 &&
                std::all_of(note.begin(), note.end(), [](const auto& x) { return x.is_number(); });
            // The same bounds as a layer's: a start of 1e300 has no sample position.
            if (!numbers || !(note[0].get<double>() >= 0 && note[0].get<double>() <= 600) ||
                !(note[1].get<double>() > 0 && note[1].get<double>() <= 600) ||
                !(note[2].get<double>() >= 1 && note[2].get<double>() <= 20000))
                return Fail(path + "[" + std::to_string(n) + "]",
                            "expected [start in [0, 600], length in (0, 600], frequency in [1, 20000]]");
            // Each note starts as a copy of the layer's voice and so shares its envelope, filter,
            // volume, pan and seed.
            SynthVoice played = voice;
            played.start = note[0].get<double>();
            played.length = note[1].get<double>();
            played.frequency = note[2].get<double>();
            // Keeps the layer's ratio: for a sweep from 880 to 440, a note at 660 ends at 330. An
            // end of 0 stays 0, which means no sweep. The divisor is at least 1, by the bounds in
            // Layer.
            played.frequencyEnd = voice.frequencyEnd * played.frequency / voice.frequency;
            voices.push_back(played);
        }
        return true;
    }

    // An object under `key` (absent: empty) with only the known keys.
    bool Object(const nlohmann::json& layer, const std::string& path, const char* key,
                std::initializer_list<std::string_view> known, nlohmann::json& out) {
        const auto it = layer.find(key);
        // A missing section becomes an empty object, so callers can read keys from it without
        // asking whether it was there.
        out = it == layer.end() ? nlohmann::json::object() : *it;
        if (!out.is_object()) return Fail(path + "." + key, "expected an object");
        return json_.OnlyKnownKeys(out, path + "." + key, known);
    }

    // Returns false so that a caller can report and leave in one statement. The text reads:
    // source: 'layers[0].wave': problem.
    bool Fail(const std::string& where, std::string_view problem) {
        error_ = source_ + ": '" + where + "': " + std::string(problem);
        return false;
    }

    SettingsJson json_;
    std::string source_;
    std::string error_;
};

} // namespace

// Keys left out keep the values `recipe` holds on entry, and voices are appended, so pass a fresh
// one. `error` is written only on failure.
bool ReadSynthRecipe(std::string_view text, std::string_view source, SynthRecipe& recipe,
                     std::string& error) {
    RecipeReader reader(source);
    if (reader.Read(text, recipe)) return true;
    error = reader.error();
    return false;
}

} // namespace platform
