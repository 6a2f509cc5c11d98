// A small synthesiser for the game's sound effects and its music loop, in stereo. A recipe (JSON)
// lists layers; each layer is one voice: a waveform (sine, square, triangle, saw, noise) at a
// frequency that may sweep to frequencyEnd, shaped by an attack/decay/sustain/release envelope, and
// placed by "pan" (-1 left to 1 right). A layer with "notes" ([start, length, frequency] triples)
// plays that voice once per note, which is how the music is written. The recipe's "width" (0 to 1,
// default 0.3) lets the right side trail the left by up to 20 ms, so that even a centred clip sounds
// wide.
//
//   {"duration": 0.15, "layers": [{"wave": "square", "frequency": 880, "frequencyEnd": 440,
//     "volume": 0.5, "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.4, "release": 0.05}}]}
#pragma once

#include "platform/audio/AudioClip.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Nothing on a fault, with `error` naming the source, the key and what is wrong.
std::optional<AudioClip> SynthesiseClip(std::string_view recipe, std::string_view source, std::string& error);

} // namespace platform
