// Scenes as data: assets/Scenes/<name>.json, a list of root objects written like templates.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SceneAsset;

// The validated scene, or nullptr after an error line naming the file and the place in it.
std::shared_ptr<const SceneAsset> LoadSceneAsset(const std::string& name);
// Builds the scene's roots into the active scene; awake and enable run for all before any start.
void InstantiateSceneAsset(const SceneAsset& scene);

} // namespace platform
