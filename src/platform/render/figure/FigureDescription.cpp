/*
 * Loads figure descriptions through a cache held by the current application, and answers lookups
 * by name in them. Both loading functions and the template field reader go through the same cache
 * entry, so a path is read and parsed once, whether it succeeds or fails. They differ in how they
 * report a failure: as a returned error, a log line or a failed field.
 */
#include "platform/render/figure/FigureDescription.h"

#include "platform/object/Application.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/ObjectTreeReader.h"
#include "platform/util/Log.h"

#include <unordered_map>

namespace platform {
namespace {

// Loaded descriptions of one application, failures included, so that a broken file is read and
// logged once however many templates name it.
struct FigureCache {
    // Kept apart from the load, since a failure may first be met by a caller that returns the
    // error without logging it.
    struct Entry {
        FigureLoad load;
        bool logged = false;
    };
    std::unordered_map<std::string, Entry> loaded;

    // The reference stays valid as more figures load, because an unordered_map does not move its
    // elements when it grows.
    Entry& Load(std::string_view path) {
        const std::string key(path);
        if (auto it = loaded.find(key); it != loaded.end()) return it->second;
        std::string file, text, error;
        Entry entry;
        if (ReadAssetText(path, file, text, error))
            entry.load = ParseFigure(text, file, LayerSettings::Current());
        else
            entry.load.error = error;
        return loaded.emplace(key, std::move(entry)).first->second;
    }
};

} // namespace

// The first entry of that name wins; an empty or unlisted clip falls through to standing.
int FigureDescription::MotionForClip(std::string_view clip) const {
    for (const auto& [name, motion] : clips)
        if (name == clip) return motion;
    return standing;
}

int FigureDescription::FindPart(std::string_view name) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

int FigureDescription::FindMotion(std::string_view name) const {
    for (size_t i = 0; i < motions.size(); ++i)
        if (motions[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns a copy that shares the cached description, and leaves the logged flag alone.
FigureLoad LoadFigureOrError(std::string_view path) {
    return Application::Current().Get<FigureCache>().Load(path).load;
}

std::shared_ptr<const FigureDescription> Resources::LoadFigure(std::string_view path) {
    FigureCache::Entry& entry = Application::Current().Get<FigureCache>().Load(path);
    if (!entry.load.figure && !entry.logged) {
        Log::Error(entry.load.error);
        entry.logged = true;
    }
    return entry.load.figure;
}

// A JSON null succeeds with no figure, while a failed load returns false and also leaves out null,
// replacing what it held.
bool FieldTraits<std::shared_ptr<const FigureDescription>>::Read(
    const nlohmann::json& j, std::shared_ptr<const FigureDescription>& out, std::string& error) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ExpectedButFound(error, "a figure path or null", j);
    const std::string path = j.get<std::string>();
    FigureLoad load = LoadFigureOrError(path);
    // Built before the move below, while load still holds its figure and error.
    if (!load.figure) error = "figure " + Quote(path) + ": " + load.error;
    out = std::move(load.figure);
    return out != nullptr;
}

} // namespace platform
