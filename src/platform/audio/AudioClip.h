// A sound as the game holds it: 16-bit samples at a sample rate, mono or stereo, made by the
// synthesiser from a recipe in assets/Audio/. Shared and immutable once built; the clip library of the
// application keeps one per path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name; // the resource path it came from ("Audio/tap")
    int sampleRate = 22050;
    std::vector<int16_t> samples; // the left channel of a stereo clip, or its only one
    std::vector<int16_t> right;   // empty for a mono clip; else as long as `samples`
    // The same sound at other pitches; each play takes the next of the clip and these.
    std::vector<std::shared_ptr<const AudioClip>> variants;

    bool stereo() const { return !right.empty(); }

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The clips of the current application, synthesised on first use. Nothing (and an error line
// naming the file and the key) for a missing or broken recipe.
AudioClipPtr LoadAudioClip(const std::string& path);

} // namespace platform
