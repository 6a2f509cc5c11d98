// Arbitrary bytes as a level layout the way the game loads one: from a folder shadowing the game's
// assets, with nested templates. The first byte picks what the bytes are: a layout of their own, or
// a template the shipped layouts use, shadowed and then met inside Level/Level01. The loader answers
// with a checked tree or one error line, never a crash, and a tree it accepts builds and is destroyed
// without failing.
#include "app/GameComponents.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/frame/Engine.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

struct Target {
    const char* shadowed; // the file the bytes replace, in the shadowing folder
    const char* loaded;   // the layout then loaded
};

constexpr Target kTargets[] = {{"Level/Fuzz", "Level/Fuzz"},
                               {"LevelObjects/Door", "Level/Level01"},
                               {"LevelObjects/TrackSegment", "Level/Level01"},
                               {"LevelObjects/EnemyCrowd", "Level/Level01"}};

struct FuzzGame {
    std::filesystem::path shadow;
    Engine* engine;
};

FuzzGame& Game() {
    static FuzzGame game = [] {
        Log::SetConsoleEnabled(false);
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("throng-fuzz-layout-" + std::to_string(getpid()));
        EngineOptions options; // the game's own assets, under a shadowing folder of the fuzzer's
        options.dataDir = root / "data";
        auto* engine = new Engine(options);
        RegisterGameComponents();
        engine->app().AddAssetOverlay(root / "shadow");
        G::dc().Load();
        return FuzzGame{root / "shadow", engine};
    }();
    return game;
}

void CheckError(const std::string& error) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzGame& game = Game();
    const Target& target = kTargets[data[0] % std::size(kTargets)];
    const std::filesystem::path file = game.shadow / (std::string(target.shadowed) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    ForgetLoadedPrefab(target.shadowed);
    ForgetLoadedPrefab(target.loaded);
    const PrefabLoad load = LoadPrefabOrError(target.loaded);
    if (load.prefab)
        Destroy(Instantiate(*load.prefab));
    else
        CheckError(load.error);
    game.engine->FlushDestroys();
    std::filesystem::remove(file);
    return 0;
}
