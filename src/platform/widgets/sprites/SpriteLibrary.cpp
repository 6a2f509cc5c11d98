/*
 * Keeps one entry per sprite name, holding either the rasterised image or the reason it failed, so
 * a recipe is not read again while the cache lives. Find and Load share Lookup; Find logs a
 * failure only when its own call created the entry, while Load hands back the stored text each
 * time.
 */
#include "platform/widgets/sprites/SpriteLibrary.h"

#include "platform/object/Application.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/ObjectTreeReader.h"
#include "platform/util/Log.h"

#include <map>
#include <optional>

namespace platform {

namespace {
struct Entry {
    std::optional<SpriteImage> image;
    std::string error;
};
struct SpriteCache {
    std::map<std::string, Entry, std::less<>> entries;
};

Entry& Lookup(std::string_view name, bool& fresh) {
    auto& entries = Application::Current().Get<SpriteCache>().entries;
    auto it = entries.find(name);
    fresh = it == entries.end();
    if (!fresh) return it->second;
    // The entry goes in before reading, so failures are remembered too. Map nodes do not move, so
    // pointers handed out survive later insertions.
    Entry& entry = entries[std::string(name)];
    std::string file, text;
    nlohmann::json recipe;
    SpriteImage image;
    std::string problem;
    // The first step to fail leaves its problem, and the later ones are skipped.
    if (!ReadAssetText(std::string(name) + ".sprite", file, text, problem) ||
        !ParseJson(text, file, recipe, problem)) {
        entry.error = "sprite " + Quote(name) + ": " + problem;
    } else if (!RasteriseSprite(recipe, image, problem)) {
        entry.error = file + ": " + problem;
    } else {
        entry.image = std::move(image);
    }
    return entry;
}
} // namespace

const SpriteImage* SpriteLibrary::Find(std::string_view name) {
    bool fresh = false;
    Entry& entry = Lookup(name, fresh);
    if (!entry.image && fresh) Log::Error(entry.error);
    return entry.image ? &*entry.image : nullptr;
}

const SpriteImage* SpriteLibrary::Load(std::string_view name, std::string& error) {
    bool fresh = false;
    Entry& entry = Lookup(name, fresh);
    error = entry.error;
    return entry.image ? &*entry.image : nullptr;
}

} // namespace platform
