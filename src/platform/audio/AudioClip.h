// A sound as the game holds it: 16-bit samples at a sample rate, mono or stereo, made by the
// synthesiser from a recipe in assets/Audio/. Shared and immutable once built; the clip library of the
// application keeps one per path. A synthesised clip knows its length at once and makes its samples
// the first time they are read, so that a run nobody hears never makes them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    struct Sides {
        std::vector<int16_t> left;  // the left channel of a stereo clip, or its only one
        std::vector<int16_t> right; // empty for a mono clip; else as long as `left`
    };
    using Render = std::function<Sides()>;

    AudioClip() : AudioClip(std::vector<int16_t>{}) {}
    explicit AudioClip(std::vector<int16_t> samples, std::vector<int16_t> right = {});
    // `frames` long; `render` makes the samples on first use, on whichever thread reads them first.
    AudioClip(size_t frames, Render render);

    std::string name; // the resource path it came from ("Audio/tap")
    int sampleRate = 22050;
    // The same sound at other pitches; each play takes the next of the clip and these.
    std::vector<std::shared_ptr<const AudioClip>> variants;

    const std::vector<int16_t>& samples() const { return Made().left; }
    const std::vector<int16_t>& right() const { return Made().right; }
    bool stereo() const { return !right().empty(); }
    float length() const { return sampleRate > 0 ? static_cast<float>(frames_) / sampleRate : 0; }

    // Makes the samples of the clip and its variants now, so that no play waits for them.
    void MakeSamples() const;
    bool samplesMade() const { return making_->made; }

private:
    // Shared by copies, so that a copy made before the samples never makes them a second time.
    struct Making {
        std::once_flag once;
        Render render;
        Sides sides;
        std::atomic<bool> made = false;
    };
    const Sides& Made() const;

    size_t frames_ = 0;
    std::shared_ptr<Making> making_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The clips of the current application, read on first use; their samples are made at once when
// the sound device is heard, else when something reads them. Nothing (and an error line naming the
// file and the key) for a missing or broken recipe.
AudioClipPtr LoadAudioClip(const std::string& path);
// Makes the samples of every clip loaded so far (a heard output came in after they were loaded).
void MakeLoadedClipSamples();

} // namespace platform
