// Scenes as data: assets/Scenes/<name>.json, {"objects": [root objects]}, each root written like a
// template (or a nested template instance). References may cross roots: their paths start with a
// root's name ("Canvas/Panel/Button").
#pragma once

#include "platform/scene/ObjectTree.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class SceneAsset {
public:
    SceneAsset(std::string name, ObjectTree objects) : name_(std::move(name)), objects_(std::move(objects)) {}

    const std::string& name() const { return name_; }
    const ObjectTree& objects() const { return objects_; }

private:
    std::string name_;
    ObjectTree objects_;
};

// The validated scene, or nullptr after an error line naming the file and the place in it.
std::shared_ptr<const SceneAsset> LoadSceneAsset(const std::string& name);
// Reads a scene from text; `file` names it in errors. Nothing is logged.
std::shared_ptr<const SceneAsset> ParseSceneAsset(std::string_view text, const std::string& file,
                                                  std::string& error);
// Builds the scene's roots into the active scene; awake and enable run for all before any start.
void InstantiateSceneAsset(const SceneAsset& scene);

} // namespace platform
