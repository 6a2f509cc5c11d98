// The engine: owns the application context, the scenes and every scheduler, and runs one frame per
// Step() in a fixed order: scene load, fixed steps (physics), update, tweens, routines and scheduled
// operations, late update, render, end of frame. One engine is current at a time.
#pragma once

#include "platform/device/Input.h"
#include "platform/frame/PhaseList.h"
#include "platform/frame/Time.h"
#include "platform/object/Application.h"
#include "platform/object/Object.h"
#include "platform/object/Scene.h"
#include "platform/util/Random.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Component;
class GameObject;
class RoutineScheduler;
class InvokeScheduler;
class TweenManager;

struct EngineOptions {
    std::filesystem::path assetsDir = THRONG_ASSETS_DIR;
    std::filesystem::path dataDir; // empty: $XDG_DATA_HOME/throng (or ~/.local/share/throng)
    uint64_t seed = 0;
    float frameTime = 1.0f / 60.0f; // frame length of RunFrames
    bool developerBuild = false;    // shows the controls meant for developers and testers only
};

// Watches the frames from outside without driving them (a recorder): told each frame's length as it
// begins (the front end has set its input by then), when it has run, and of every focus change.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void FrameBeginning(float realDeltaTime) = 0;
    virtual void FrameEnded() = 0;
    virtual void FocusChanging(bool focused) = 0;
};

// Filled by the physics world: pushes transforms, steps the simulation, reads poses back and
// delivers the step's contact reports.
class PhysicsHook {
public:
    virtual ~PhysicsHook() = default;
    virtual void Simulate(float fixedDeltaTime) = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame of `realDeltaTime` seconds.
    void Step(float realDeltaTime);
    // n frames on the fixed frame clock.
    void RunFrames(int frames);

    const EngineOptions& options() const { return options_; }
    Application& app() { return *app_; }
    Random& random() { return random_; }
    Time::State& time() { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }
    TweenManager& tweens() { return *tweens_; }
    InputState& input() { return input_; }

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return persistentScene_; }

    // Recorded now, carried out at the start of the next frame.
    void RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); }
    const std::optional<std::string>& pendingSceneLoad() const { return pendingScene_; }

    void SetPhysics(std::unique_ptr<PhysicsHook> physics);
    PhysicsHook* physics() { return physics_.get(); }
    void SetRenderer(std::function<void()> render) { render_ = std::move(render); }
    // Not owned; nullptr stops the watching.
    void SetFrameObserver(FrameObserver* observer) { frameObserver_ = observer; }

    // Sent to every active component (the window front end calls it when focus changes).
    void BroadcastApplicationFocus(bool focused);

    // Object bookkeeping, used by GameObject and Component.
    void OnComponentAttached(Component& component);
    // The component may have become able to run its per-frame hooks (enabled, started or shown).
    void MayRun(const Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void FlushDestroys();
    // While building (a template or a scene), activation hooks wait for EndBuild.
    void BeginBuild() { ++building_; }
    void EndBuild(std::span<GameObject* const> roots);
    void EndBuild(GameObject* root) { EndBuild(std::span<GameObject* const>(&root, root ? 1 : 0)); }
    bool building() const { return building_ > 0; }
    bool inTweenPassOrLater() const { return tweenPassDone_; }

private:
    struct PhaseEntry {
        Component* component;
        uint32_t slot;
        uint32_t generation;
    };

    void CompleteSceneLoad();
    void DestroyScene(Scene& scene);
    void FixedSteps();
    void RunPendingStarts();
    void CompactPhases();
    // How many of the phase lists hold the component.
    static int PhaseEntriesOf(const Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);

    EngineOptions options_;
    std::unique_ptr<Application> app_;
    Random random_;
    Time::State time_;
    InputState input_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsHook> physics_;
    std::function<void()> render_;
    FrameObserver* frameObserver_ = nullptr;

    Scene persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::optional<std::string> pendingScene_;

    PhaseList fixedList_{0}, updateList_{1}, lateList_{2};
    // Entries of destroyed components still in the lists; compacted away once they are one in this many.
    static constexpr size_t kEntriesPerDeadBeforeCompacting = 8;
    size_t deadPhaseEntries_ = 0;
    std::vector<PhaseEntry> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    // Spare buffers for the start and destroy passes (SpareBuffer.h).
    std::vector<PhaseEntry> spareStarts_;
    std::vector<Ref<GameObject>> spareDestroys_;
    std::vector<Ref<Component>> spareComponentDestroys_;
    std::vector<GameObject*> spareSubtree_;
    int building_ = 0;
    bool tweenPassDone_ = false;
    double fixedAccumulator_ = 0;
    Engine* previous_ = nullptr;
};

namespace SceneManager {
// Takes effect at the start of the next frame; the requesting frame finishes in the old scene.
void LoadScene(const std::string& name);
Scene& GetActiveScene();
} // namespace SceneManager

} // namespace platform
