/*
 * Loads templates through a per-application cache and builds live objects from them. A load checks
 * the cache, then the chain of loads in progress, then reads and parses the file, and stores the
 * result whether it succeeded or not. A template-typed field loads its template through the same
 * function, so loads can recurse. Instantiating builds all objects and places the root inside one
 * engine build.
 */
#include "platform/scene/Prefab.h"

#include "platform/frame/Engine.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ObjectTreeReader.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace platform {
namespace {

// Loaded templates of one application, failures included, so that a broken template logs once.
struct PrefabCache {
    // Keyed by the path as given; nothing is normalized, so two spellings of one path are two
    // entries.
    std::unordered_map<std::string, PrefabLoad> loaded;
    std::vector<std::string> loading; // the chain being loaded, to catch templates nesting themselves
};

PrefabLoad Parse(std::string_view text, const std::string& file, const std::string& path) {
    nlohmann::json root;
    std::string error;
    if (!ParseJson(text, file, root, error)) return {nullptr, error};
    ObjectTreeReader reader(file);
    // The last part of the path is the root's default name: "Prefabs/Hero" gives "Hero".
    auto tree = reader.ReadTemplate(root, std::filesystem::path(path).stem().string());
    if (!tree) return {nullptr, reader.error()};
    return {std::make_shared<const Prefab>(path, std::move(*tree)), ""};
}

PrefabLoad ReadPrefabFile(const std::string& path) {
    std::string file, text, error;
    if (!ReadAssetText(path, file, text, error)) return {nullptr, error};
    return Parse(text, file, path);
}

template <class Place> GameObject* Build(const Prefab& prefab, Transform* parent, Place&& place) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    GameObject* root = BuildObjects(prefab.objects(), parent).front();
    // The root is placed before EndBuild, so the first Awake already sees its final position.
    place(*root->transform());
    engine.EndBuild(root);
    return root;
}

} // namespace

PrefabLoad LoadPrefabOrError(std::string_view path) {
    PrefabCache& cache = Application::Current().Get<PrefabCache>();
    const std::string key(path);
    if (auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second;
    // Loading A, then B, then C, which asks for B again, reports B -> C -> B; A is not part of the
    // cycle and is left out.
    if (auto it = std::find(cache.loading.begin(), cache.loading.end(), key); it != cache.loading.end()) {
        std::string chain;
        for (; it != cache.loading.end(); ++it)
            chain += Printable(*it) + " -> ";
        return {nullptr, "templates nest in a cycle: " + chain + Printable(key)};
    }
    // On the chain only while being read, so a template used twice side by side is no cycle.
    cache.loading.push_back(key);
    PrefabLoad result = ReadPrefabFile(key);
    cache.loading.pop_back();
    // Nested loads may have added entries during the read, so no iterator from before it is
    // reused.
    return cache.loaded.emplace(key, std::move(result)).first->second;
}

// Drops only the cache's share: holders of the template keep it, and the next load reads the file
// again.
void ForgetLoadedPrefab(std::string_view path) {
    Application::Current().Get<PrefabCache>().loaded.erase(std::string(path));
}

PrefabLoad ParsePrefab(std::string_view text, std::string_view file) {
    return Parse(text, std::string(file), std::string(file));
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, [](Transform&) {});
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(prefab, parent, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view path) {
    PrefabCache& cache = Application::Current().Get<PrefabCache>();
    if (auto it = cache.loaded.find(std::string(path)); it != cache.loaded.end()) return it->second.prefab;
    PrefabLoad load = LoadPrefabOrError(path);
    if (!load.prefab) Log::Error(load.error);
    return load.prefab;
}

bool FieldTraits<std::shared_ptr<const Prefab>>::Read(const nlohmann::json& j,
                                                      std::shared_ptr<const Prefab>& out,
                                                      std::string& error) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ExpectedButFound(error, "a template path or null", j);
    const std::string path = j.get<std::string>();
    PrefabLoad load = LoadPrefabOrError(path);
    // Prefixes the inner error, so a failure several templates deep lists each path on the way
    // down.
    if (!load.prefab) error = "template " + Quote(path) + ": " + load.error;
    out = std::move(load.prefab);
    return out != nullptr;
}

} // namespace platform
