#include "app/tools/AssetCheck.h"

#include "app/GameComponents.h"
#include "app/tools/LayoutCheck.h"
#include "data/ConfigSchema.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/frame/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/figure/FigureDescription.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneAsset.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/util/Log.h"
#include "platform/widgets/sprites/SpriteLibrary.h"
#include "services/ServiceSettings.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace Log = platform::Log;

namespace {

constexpr std::string_view kControllerSuffix = ".controller";
constexpr std::string_view kSpriteSuffix = ".sprite";

// Loads one asset by its path relative to the assets folder, without the ".json" (sprite recipes
// keep their ".sprite").
void CheckOne(const std::string& path) {
    const std::string folder = path.substr(0, path.find('/'));
    if (path == "game_data") {
        if (auto text = platform::Resources::LoadText(path)) {
            auto parsed = ParseGameData(*text);
            if (!parsed.value) Log::Error(parsed.error);
        }
    } else if (path == "ProjectSettings") {
        if (auto text = platform::Resources::LoadText(path))
            platform::LayerSettings::Parse(*text, "ProjectSettings.json");
    } else if (folder == "Scenes") {
        platform::LoadSceneAsset(path.substr(folder.size() + 1));
    } else if (path.ends_with(kControllerSuffix)) {
        platform::Resources::LoadAnimatorController(path);
    } else if (path.ends_with(kSpriteSuffix)) {
        std::string error;
        if (!platform::SpriteLibrary::Load(path.substr(0, path.size() - kSpriteSuffix.size()), error))
            Log::Error(error);
    } else if (folder == "Figures") {
        platform::Resources::LoadFigure(path);
    } else if (folder == "Audio") {
        platform::LoadAudioClip(path);
    } else if (path == "Settings/sdk") {
        platform::SdkSettings::Load();
    } else if (path == "Settings/services") {
        ServiceSettings::Current();
    } else {
        platform::Resources::LoadPrefab(path);
    }
}

std::vector<std::string> AssetPaths(const fs::path& root) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const fs::path extension = entry.path().extension();
        if (extension != ".json" && extension != kSpriteSuffix) continue;
        std::string relative = fs::relative(entry.path(), root).generic_string();
        if (extension == ".json") relative.resize(relative.size() - std::string_view(".json").size());
        paths.push_back(std::move(relative));
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

int RunAssetCheck(const CommandLine& options) {
    const platform::EngineOptions engineOptions = options.ForEngine();
    platform::Engine engine(engineOptions);
    RegisterGameComponents();

    std::error_code ec;
    if (!fs::is_directory(engineOptions.assetsDir, ec)) {
        Log::Error("check-assets: " + engineOptions.assetsDir.string() + " is not a folder");
        return 1;
    }
    platform::LogCapture capture;
    const std::vector<std::string> paths = AssetPaths(engineOptions.assetsDir);
    for (const std::string& path : paths)
        CheckOne(path);
    CheckLayouts();
    const auto problems =
        std::count_if(capture.lines().begin(), capture.lines().end(),
                      [](const platform::LogLine& l) { return l.level != platform::LogLevel::Info; });
    Log::Info("check-assets: " + std::to_string(paths.size()) + " files checked, " +
              std::to_string(problems) + (problems == 1 ? " problem" : " problems"));
    return problems == 0 ? 0 : 1;
}
