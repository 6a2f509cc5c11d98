// Arbitrary bytes as a template and as a scene: the reader answers with a checked tree or one error
// line, never a crash, and a tree it accepts builds without failing.
#include "platform/frame/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneAsset.h"
#include "platform/util/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

using namespace platform;

namespace {

enum class Side { None, Player, Enemy };

// A field of every kind the registry reads.
class FuzzProbe : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vector2 size{0, 0};
    Vector3 offset{0, 0, 0};
    Color tint;
    Side side = Side::None;
    std::vector<Vector3> points;
    Ref<GameObject> target;
    Ref<FuzzProbe> partner;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> targets;
    std::shared_ptr<const Prefab> spawn;
};

// The engine is built on the first call and shared by every later input. It is held by a plain
// pointer and not deleted, so no engine teardown runs at process exit.
Engine& FuzzEngine() {
    static Engine* engine = [] {
        Log::SetConsoleEnabled(false);
        // Registration sits inside the one-time initialiser, so the enum and the probe are
        // registered once per process, however many inputs follow.
        ComponentRegistry::RegisterEnum<Side>(
            {{"None", Side::None}, {"Player", Side::Player}, {"Enemy", Side::Enemy}});
        ComponentRegistry::Register<FuzzProbe>("FuzzProbe")
            .Field("flag", &FuzzProbe::flag)
            .Field("count", &FuzzProbe::count)
            .Field("speed", &FuzzProbe::speed)
            .Field("label", &FuzzProbe::label)
            .Field("size", &FuzzProbe::size)
            .Field("offset", &FuzzProbe::offset)
            .Field("tint", &FuzzProbe::tint)
            .Field("side", &FuzzProbe::side)
            .Field("points", &FuzzProbe::points)
            .Field("target", &FuzzProbe::target)
            .Field("partner", &FuzzProbe::partner)
            .Field("anchor", &FuzzProbe::anchor)
            .Field("targets", &FuzzProbe::targets)
            .Field("spawn", &FuzzProbe::spawn);
        EngineOptions options; // the game's own assets folder: nested templates may name real ones
        options.dataDir = std::filesystem::temp_directory_path() / "throng-fuzz-prefab";
        return new Engine(options);
    }();
    return *engine;
}

// A refusal must carry exactly one line of text: "" aborts, "a\nb" aborts, "bad key" passes.
// Aborting is what makes libFuzzer report a broken promise as a crash.
void CheckError(const std::string& error) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Comes before any parsing, because the first call also registers FuzzProbe, which the text
    // may name.
    Engine& engine = FuzzEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const PrefabLoad load = ParsePrefab(text, "fuzz.json");
    if (load.prefab)
        Destroy(Instantiate(*load.prefab));
    else
        CheckError(load.error);

    std::string error;
    if (auto scene = ParseSceneAsset(text, "Scenes/fuzz.json", error)) {
        InstantiateSceneAsset(*scene);
        // Goes through whatever roots the active scene holds, not a list returned by the
        // instantiation. It iterates the live list, so it relies on Destroy leaving that list
        // unchanged during the loop.
        for (const auto& root : engine.activeScene().roots)
            Destroy(root.get());
    } else {
        CheckError(error);
    }
    // Runs once for both halves, after accepted and refused texts alike, so that objects awaiting
    // destruction don't carry over into the next input on the shared engine.
    engine.FlushDestroys();
    return 0;
}
