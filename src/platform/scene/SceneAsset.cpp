#include "platform/scene/SceneAsset.h"

#include "platform/frame/Engine.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ObjectTreeReader.h"
#include "platform/util/Log.h"

#include <unordered_map>

namespace platform {

std::shared_ptr<const SceneAsset> ParseSceneAsset(std::string_view text, const std::string& file,
                                                  std::string& error) {
    nlohmann::json document;
    if (!ParseJson(text, file, document, error)) return nullptr;
    ObjectTreeReader reader(file);
    auto tree = reader.ReadScene(document);
    if (!tree) {
        error = reader.error();
        return nullptr;
    }
    return std::make_shared<const SceneAsset>(std::filesystem::path(file).stem().string(), std::move(*tree));
}

namespace {
// Each scene is read once per application: every level reloads the play scene from the same tree.
// A scene that fails is read (and reported) again at each load.
struct SceneAssetCache {
    std::unordered_map<std::string, std::shared_ptr<const SceneAsset>> loaded;
};
} // namespace

std::shared_ptr<const SceneAsset> LoadSceneAsset(const std::string& name) {
    auto& loaded = Application::Current().Get<SceneAssetCache>().loaded;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    std::string file, text, error;
    std::shared_ptr<const SceneAsset> scene;
    if (ReadAssetText("Scenes/" + name, file, text, error)) scene = ParseSceneAsset(text, file, error);
    if (!scene) {
        Log::Error(error);
        return nullptr;
    }
    loaded.emplace(name, scene);
    return scene;
}

void InstantiateSceneAsset(const SceneAsset& scene) {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    const std::vector<GameObject*> objects = BuildObjects(scene.objects(), nullptr);
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < objects.size(); ++i)
        if (scene.objects().nodes[i].parent < 0) roots.push_back(objects[i]);
    // All roots are built in one build, so every cross-root reference is set before the first Awake.
    engine.EndBuild(roots);
}

} // namespace platform
