// A small synthesiser for sound effects and music loops, in stereo: a recipe (SynthRecipe.h says what
// one holds) becomes a 16-bit clip. The recipe is read and checked at once; the samples are made when
// first read (AudioClip::MakeSamples makes them at load when the sound is heard).
#pragma once

#include "platform/audio/AudioClip.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Nothing on a fault in the recipe, with `error` naming the source, the key and what is wrong.
std::optional<AudioClip> SynthesiseClip(std::string_view recipe, std::string_view source, std::string& error);

} // namespace platform
