// What the synthesiser reads from a recipe (JSON, comments allowed): the clip's length and sample
// rate, and its layers. Each layer is one voice: a waveform (sine, square, triangle, saw, noise) at a
// frequency that may sweep to frequencyEnd, shaped by an attack/decay/sustain/release envelope, put
// through an optional one-pole filter ("lowpass" or "highpass", whose cutoff may sweep too), placed by
// "pan" (-1 left to 1 right) and spread by "detune" (cents: the left side flat by half, the right
// sharp by half). A layer with "notes" ([start, length, frequency] triples) plays that voice once per
// note, which is how the music is written; a sweep of the layer's own frequency bends each note by the
// same ratio.
// Over the whole clip: "width" (0 to 1, default 0.3) lets the right side trail the left by up to
// 20 ms; "echo" repeats the mix ("time" seconds apart, each "feedback" times the last, mixed in at
// "mix", bouncing between the sides when "pingPong"); "peak" scales the clip so that its loudest
// sample sits at that fraction of full scale; "loop" wraps whatever rings past the end (releases,
// echoes) round to the start, so that the clip repeats without a seam; "pitches" ([1, 1.05, 0.95])
// makes the clip once per factor, every frequency scaled by it: the first is the clip, the others
// its variants, which repeats take in turn so that a sound heard often does not drone.
//
//   {"duration": 0.15, "peak": 0.7, "layers": [{"wave": "square", "frequency": 880,
//     "frequencyEnd": 440, "volume": 0.5, "filter": {"type": "lowpass", "cutoff": 3000},
//     "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.4, "release": 0.05}}]}
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Adsr {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;

    // Gain at time t of a voice lasting `length` seconds.
    double Gain(double t, double length) const;
};

struct SynthFilter {
    enum class Type { None, LowPass, HighPass } type = Type::None;
    double cutoff = 1000, cutoffEnd = 0; // hertz; cutoffEnd 0: no sweep
};

struct SynthVoice {
    Wave wave = Wave::Sine;
    double frequency = 440, frequencyEnd = 0; // 0: no sweep
    double volume = 0.5;
    double start = 0, length = 0; // length 0: to the end of the clip
    double pan = 0;               // -1 left, 0 centre, 1 right
    double detune = 0;            // cents between the two sides
    Adsr envelope;
    SynthFilter filter;
    uint32_t seed = 1;
};

struct SynthEcho {
    double time = 0; // seconds between repeats; 0: no echo
    double feedback = 0.3, mix = 0.3;
    bool pingPong = false;
};

struct SynthRecipe {
    int sampleRate = 22050;
    double duration = 0;
    double width = 0.3;
    double peak = 0; // 0: scaled down only when the layers add up past full scale
    bool loop = false;
    std::vector<double> pitches{1};
    SynthEcho echo;
    std::vector<SynthVoice> voices;
};

// False on a fault, with `error` naming the source, the key and what is wrong.
bool ReadSynthRecipe(std::string_view text, std::string_view source, SynthRecipe& recipe, std::string& error);

} // namespace platform
