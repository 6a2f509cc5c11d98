/*
 * Finds clips by path in the application's library, building each from its recipe on the first
 * request. A synthesised clip starts with only its length and a render function; reads of its
 * samples go through Made(), which renders once. The result lives in a block that copies of the
 * clip share.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSynth.h"
#include "platform/object/Application.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <unordered_map>

namespace platform {
namespace {
struct AudioClipLibrary {
    std::unordered_map<std::string, AudioClipPtr> clips; // a failed path is kept as nullptr: one error line
};
} // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, std::vector<int16_t> right)
    : frames_(samples.size()), making_(std::make_shared<Making>()) {
    making_->sides = {std::move(samples), std::move(right)};
    making_->made = true;
}

AudioClip::AudioClip(size_t frames, Render render) : frames_(frames), making_(std::make_shared<Making>()) {
    making_->render = std::move(render);
}

const AudioClip::Sides& AudioClip::Made() const {
    std::call_once(making_->once, [this] {
        if (!making_->render) return;
        making_->sides = making_->render();
        // Frees what the render function holds, such as the recipe, once the samples exist. `made`
        // is set last, so a thread that sees it true finds the sides filled.
        making_->render = nullptr;
        making_->made = true;
    });
    return making_->sides;
}

void AudioClip::MakeSamples() const {
    Made();
    for (const auto& variant : variants)
        variant->MakeSamples();
}

AudioClipPtr LoadAudioClip(const std::string& path) {
    auto& clips = Application::Current().Get<AudioClipLibrary>().clips;
    if (const auto it = clips.find(path); it != clips.end()) return it->second;
    // The null entry goes in before anything can fail, so both early returns leave it behind and
    // later requests for the path return nothing without trying again.
    AudioClipPtr& slot = clips[path];
    const auto file = Resources::Resolve(path);
    const auto text = file ? Resources::LoadText(path) : std::nullopt;
    if (!text) {
        if (!file) Log::Error("audio: no clip recipe '" + path + "' in the assets");
        return nullptr;
    }
    std::string error;
    auto clip = SynthesiseClip(*text, path + ".json", error);
    if (!clip) {
        Log::Error("audio: " + error);
        return nullptr;
    }
    clip->name = path;
    if (AudioDevice::Current().heard()) clip->MakeSamples();
    slot = std::make_shared<const AudioClip>(std::move(*clip));
    return slot;
}

void MakeLoadedClipSamples() {
    for (const auto& [path, clip] : Application::Current().Get<AudioClipLibrary>().clips)
        if (clip) clip->MakeSamples();
}

} // namespace platform
