/*
 * Loads the files below the assets folder one by one, each through the loader that fits its path,
 * and turns what was logged into an exit status. RunAssetCheck needs an engine and the game's
 * components first, then starts a log capture, and everything after that reports by logging. The
 * single files come first, then the layouts against their map records, then a list of levels with
 * their themes; the later steps stay silent about files that the first has reported. A problem is
 * any captured line above or beside the Info level, so a check that logs nothing counts as passed.
 */
#include "app/tools/AssetCheck.h"

#include "app/GameComponents.h"
#include "app/tools/LayoutCheck.h"
#include "data/ConfigSchema.h"
#include "data/LookCatalog.h"
#include "data/ThemeTable.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/frame/Engine.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/figure/FigureDescription.h"
#include "platform/scene/FieldTraits.h"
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

// The random choice past the fixed sequence skips levels without a map of their own; it needs at least
// one that has one.
void CheckRandomMaps(const GameData& gd) {
    const int first = gd.userConfig.startRecordLevel;
    std::string withoutMap;
    bool anyMap = false;
    for (const LevelData& level : gd.levels) {
        // Only ids from startRecordLevel up to the number of levels matter here: with 30 levels
        // and a start of 11, ids 11 to 30 are looked at, and 10 or 31 is passed over.
        if (level.id < first || level.id > static_cast<int>(gd.levels.size())) continue;
        if (level.mapId >= 0)
            anyMap = true;
        else
            withoutMap += (withoutMap.empty() ? "" : ", ") + std::to_string(level.id);
    }
    // Logged as Info, so it informs the designer without counting as a problem or changing the
    // exit status.
    if (!withoutMap.empty())
        Log::Info("game_data: levels " + withoutMap +
                  " have no map (mapId -1) and are never chosen as a random map");
    if (!anyMap && first < static_cast<int>(gd.levels.size()))
        Log::Error("game_data: no level from startRecordLevel " + std::to_string(first) +
                   " on has a map (mapId >= 0): the levels past the fixed sequence have none to play");
}

// The shop's looks: the catalogue itself, then what each look names elsewhere (the figure slot of its
// item on the characters' figure, its icon).
void CheckLooks() {
    std::string error;
    const std::optional<LookCatalog> catalog = LookCatalog::Load(error);
    // Without a catalogue there are no looks to go through, so its one error ends the check.
    if (!catalog) return Log::Error(error);
    const std::string file = std::string(LookCatalog::kResource) + ".json";
    const auto figure = platform::Resources::LoadFigure("Figures/Role");
    for (size_t i = 0; i < catalog->looks.size(); ++i) {
        const CrowdLook& look = catalog->looks[i];
        const std::string at =
            file + ": looks[" + std::to_string(i) + "] (" + platform::Quote(look.id) + "): ";
        // An empty item or icon is allowed and skipped. When the figure itself did not load, items
        // are not compared, since each would be reported for that one cause; icons are still
        // checked.
        if (!look.item.empty() && figure &&
            std::find(figure->slots.begin(), figure->slots.end(), look.item) == figure->slots.end())
            Log::Error(at + "item " + platform::Quote(look.item) +
                       " is no slot of Figures/Role.json (no piece is shown with it)");
        std::string spriteError;
        if (!look.icon.empty() && !platform::SpriteLibrary::Load(look.icon, spriteError))
            Log::Error(at + "icon: " + spriteError);
    }
}

// Loads one asset by its path relative to the assets folder, without the ".json" (sprite recipes
// keep their ".sprite").
void CheckOne(const std::string& path) {
    // For a path without a slash, find gives npos and the folder is the whole path; "Scenes/Main"
    // gives "Scenes".
    const std::string folder = path.substr(0, path.find('/'));
    if (path == "game_data") {
        if (auto text = platform::Resources::LoadText(path)) {
            auto parsed = ParseGameData(*text);
            if (!parsed.value)
                Log::Error(parsed.error);
            else
                CheckRandomMaps(*parsed.value);
        }
    } else if (path == "ProjectSettings") {
        if (auto text = platform::Resources::LoadText(path))
            platform::LayerSettings::Parse(*text, "ProjectSettings.json");
    } else if (folder == "Scenes") {
        // The loader takes the name without its folder: "Scenes/Main" is passed on as "Main".
        platform::LoadSceneAsset(path.substr(folder.size() + 1));
    } else if (path.ends_with(kControllerSuffix)) {
        // Suffixes are tested before the Figures and Audio folders, so a controller or sprite
        // recipe is recognised by its ending even if it lies in one of those.
        platform::Resources::LoadAnimatorController(path);
    } else if (path.ends_with(kSpriteSuffix)) {
        std::string error;
        // Load wants the name without the suffix, so "Icons/hat.sprite" becomes "Icons/hat". It
        // hands its error back as text, which has to be logged here to be counted.
        if (!platform::SpriteLibrary::Load(path.substr(0, path.size() - kSpriteSuffix.size()), error))
            Log::Error(error);
    } else if (folder == "Figures") {
        platform::Resources::LoadFigure(path);
    } else if (folder == "Audio") {
        platform::LoadAudioClip(path);
    } else if (path == ThemeTable::kResource) {
        std::string error;
        if (!ThemeTable::Load(error)) Log::Error(error);
    } else if (path == LookCatalog::kResource) {
        CheckLooks();
    } else if (path == "Settings/sdk") {
        platform::SdkSettings::Load();
    } else if (path == "Settings/services") {
        ServiceSettings::Current();
    } else {
        // Whatever matched nothing above is taken for a template, so a new kind of JSON asset
        // needs its own branch before this one. The loader's result is dropped: a failure counts
        // through what gets logged.
        platform::Resources::LoadPrefab(path);
    }
}

// One line a level record: the layout it plays and the theme it is painted in.
void ListLevelThemes() {
    std::string error;
    const std::optional<ThemeTable> themes = ThemeTable::Load(error);
    const auto text = platform::Resources::LoadText("game_data");
    if (!themes || !text) return; // reported with the files
    const auto data = ParseGameData(*text);
    if (!data.value) return;
    for (const LevelData& level : data.value->levels) {
        const auto map = std::find_if(data.value->mapDatas.begin(), data.value->mapDatas.end(),
                                      [&level](const MapData& m) { return m.id == level.mapId; });
        // Three cases: a negative mapId is a random layout, an id that no map record has gives "no
        // layout", and otherwise the record's mapName is shown below "Level/".
        const std::string layout = level.mapId < 0                     ? "a random layout"
                                   : map == data.value->mapDatas.end() ? "no layout"
                                                                       : "Level/" + map->mapName;
        Log::Info("check-assets: level " + std::to_string(level.id) + " plays " + layout + " in the theme " +
                  themes->ForLevel(level.id).name);
    }
}

std::vector<std::string> AssetPaths(const fs::path& root) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const fs::path extension = entry.path().extension();
        if (extension != ".json" && extension != kSpriteSuffix) continue;
        // generic_string gives forward slashes on every platform, which CheckOne relies on to find
        // the folder.
        std::string relative = fs::relative(entry.path(), root).generic_string();
        // Cuts only the last five characters: "Walk.controller.json" becomes "Walk.controller",
        // which CheckOne still knows by its ending.
        if (extension == ".json") relative.resize(relative.size() - std::string_view(".json").size());
        paths.push_back(std::move(relative));
    }
    // The order of a directory walk is unspecified; sorting keeps the report the same from run to
    // run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

int RunAssetCheck(const CommandLine& options) {
    const platform::EngineOptions engineOptions = options.ForEngine();
    platform::Engine engine(engineOptions);
    // Done before any asset is loaded, because scenes and templates contain the game's own
    // components.
    RegisterGameComponents();

    std::error_code ec;
    // With the error code, a missing folder gives false instead of an exception. AssetPaths would
    // throw on such a folder, so this test has to come first.
    if (!fs::is_directory(engineOptions.assetsDir, ec)) {
        Log::Error("check-assets: " + engineOptions.assetsDir.string() + " is not a folder");
        return 1;
    }
    // Lines logged before this point, such as those of the engine's start, are not counted.
    platform::LogCapture capture;
    const std::vector<std::string> paths = AssetPaths(engineOptions.assetsDir);
    for (const std::string& path : paths)
        CheckOne(path);
    CheckLayouts();
    ListLevelThemes();
    // Counted before the summary is logged; every level other than Info counts, and a single such
    // line makes the exit status 1.
    const auto problems =
        std::count_if(capture.lines().begin(), capture.lines().end(),
                      [](const platform::LogLine& l) { return l.level != platform::LogLevel::Info; });
    Log::Info("check-assets: " + std::to_string(paths.size()) + " files checked, " +
              std::to_string(problems) + (problems == 1 ? " problem" : " problems"));
    return problems == 0 ? 0 : 1;
}
