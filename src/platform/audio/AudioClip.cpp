#include "platform/audio/AudioClip.h"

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

AudioClipPtr LoadAudioClip(const std::string& path) {
    auto& clips = Application::Current().Get<AudioClipLibrary>().clips;
    if (const auto it = clips.find(path); it != clips.end()) return it->second;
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
    slot = std::make_shared<const AudioClip>(std::move(*clip));
    return slot;
}

} // namespace platform
