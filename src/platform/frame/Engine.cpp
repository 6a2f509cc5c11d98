/*
 * Runs the game frame by frame and owns the scenes, schedulers and queues a frame works through.
 * Step is the heart: it sets the time, swaps in a pending scene, runs fixed steps, Update, tweens,
 * routines, LateUpdate and rendering, in that order. Starts and destroys are queued and carried
 * out at set points between these, so that a component's callback does not pull objects from under
 * the pass that called it. The constructor makes the engine the current one, and the destructor
 * hands that back to the engine before it.
 */
#include "platform/frame/Engine.h"

#include "platform/frame/InvokeScheduler.h"
#include "platform/frame/RoutineScheduler.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRevision.h"
#include "platform/scene/SceneAsset.h"
#include "platform/tween/Tween.h"
#include "platform/util/Log.h"
#include "platform/util/SpareBuffer.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

namespace platform {
namespace {

// The newest engine; each one remembers its predecessor in previous_, so nested engines must end
// in reverse order of their creation.
Engine* g_engine = nullptr;

constexpr float kMaxDeltaTime = 1.0f / 3.0f;
// With a 0.02 s step, the longest frame of 1/3 s holds 16 whole steps, and the leftover of the
// frame before can make it 17.
constexpr int kMaxFixedStepsPerFrame = 17;
// Rounding can leave the accumulator a hair below a full step; without this margin that step would
// slip to the next frame.
constexpr double kStepEpsilon = 1e-6;
// Room for a burst of destroys (a fight's dead members the pool has no room for) and the objects
// below one of them, so that the first such burst of a play allocates nothing.
constexpr size_t kDestroyBurst = 256, kSubtreeNodes = 512;

// A variable that is set but empty counts as unset.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "throng";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "throng";
    return std::filesystem::current_path() / "throng-data";
}

} // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), random_(options_.seed), previous_(g_engine) {
    if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
    // The engine and its time become current before the application and the schedulers are built,
    // so code they run can already reach both.
    g_engine = this;
    Time::current_ = &time_;
    app_ = std::make_unique<Application>(options_.assetsDir, options_.dataDir);
    app_->SetDeveloperBuild(options_.developerBuild);
    routines_ = std::make_unique<RoutineScheduler>();
    invokes_ = std::make_unique<InvokeScheduler>();
    tweens_ = std::make_unique<TweenManager>();
    activeScene_ = std::make_unique<Scene>();
    persistentScene_.name = "DontDestroyOnLoad";
    destroyQueue_.reserve(kDestroyBurst);
    spareDestroys_.reserve(kDestroyBurst);
    spareSubtree_.reserve(kSubtreeNodes);
}

// The scenes go first, because destroying a component stops its routines and calls its OnDisable
// and OnDestroy, which may still need the application and the schedulers.
Engine::~Engine() {
    DestroyScene(*activeScene_);
    DestroyScene(persistentScene_);
    tweens_->KillAll();
    physics_.reset();
    app_.reset();
    routines_.reset();
    g_engine = previous_;
    Time::current_ = previous_ ? &previous_->time_ : nullptr;
}

Engine& Engine::Current() {
    assert(g_engine && "no Engine exists");
    return *g_engine;
}

Engine* Engine::CurrentOrNull() {
    return g_engine;
}

void Engine::SetPhysics(std::unique_ptr<PhysicsHook> physics) {
    physics_ = std::move(physics);
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        Step(options_.frameTime);
}

// One frame. The time fields are set before any callback runs, and the order of the passes below
// is what game code sees.
void Engine::Step(float realDeltaTime) {
    if (frameObserver_) frameObserver_->FrameBeginning(realDeltaTime);
    Time::State& t = time_;
    t.frameCount++;
    // Latched once per frame: a new scale requested during the frame takes effect in the next one.
    t.timeScale = t.requestedTimeScale;
    t.unscaledDeltaTime = realDeltaTime;
    t.unscaledTime += realDeltaTime;
    // The limit applies after scaling: a 0.5 s hitch at scale 1 moves game time by 1/3 s, while
    // the unscaled time takes the full 0.5.
    t.deltaTime = std::min(realDeltaTime * t.timeScale, kMaxDeltaTime);
    t.frameTime += t.deltaTime;
    t.time = t.frameTime;
    tweenPassDone_ = false;

    if (pendingScene_) CompleteSceneLoad();

    FixedSteps();

    RunPendingStarts();
    updateList_.Run(&Component::Update);
    tweenPassDone_ = true;
    tweens_->Advance(t.deltaTime, t.unscaledDeltaTime);

    routines_->ResumeFrameWaits();
    invokes_->RunDue();
    FlushDestroys();

    // Components queued for Start during Update, tweens, routines or invokes get it before the
    // first LateUpdate.
    RunPendingStarts();
    lateList_.Run(&Component::LateUpdate);
    FlushDestroys();

    if (render_) render_();

    routines_->ResumeEndOfFrame();
    FlushDestroys();
    CompactPhases();
    // Cleared at the end, so a press recorded before the frame is seen by all its passes.
    input_.mousePressedThisFrame = false;
    input_.mouseReleasedThisFrame = false;
    if (frameObserver_) frameObserver_->FrameEnded();
}

// Runs as many fixed steps as the frame's time covers and carries the rest over: with 0.02 s
// steps, a 0.05 s frame runs two and leaves 0.01. During a step, time and deltaTime show the fixed
// clock; both are put back afterwards.
void Engine::FixedSteps() {
    Time::State& t = time_;
    if (t.timeScale <= 0) return;
    fixedAccumulator_ += t.deltaTime;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kStepEpsilon >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
        t.fixedTime += t.fixedDeltaTime;
        t.time = t.fixedTime;
        t.deltaTime = t.fixedDeltaTime;
        RunPendingStarts();
        fixedList_.Run(&Component::FixedUpdate);
        if (physics_) physics_->Simulate(t.fixedDeltaTime);
        FlushDestroys();
    }
    // At the limit, the backlog is cut to one step at most, so a slow frame does not burden the
    // following ones.
    if (steps == kMaxFixedStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, t.fixedDeltaTime);
    t.time = t.frameTime;
    t.deltaTime = frameDelta;
}

void Engine::RunPendingStarts() {
    // Starts queued by a Start run in the same pass.
    while (!startQueue_.empty()) {
        // The queue is swapped into a batch because a Start may queue more, and growing the vector
        // being walked would invalidate the loop. The spare buffer keeps its capacity for the next
        // pass.
        std::vector<PhaseEntry> batch = TakeSpare(spareStarts_);
        batch.swap(startQueue_);
        for (const PhaseEntry& e : batch) {
            if (Object::Resolve(e.slot, e.generation) != e.component) continue; // destroyed first: never
            Component* c = e.component;
            c->startQueued_ = false;
            // Hidden or disabled meanwhile: queued again at the next enable.
            if (c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
            c->started_ = true;
            MayRun(*c);
            c->Start();
        }
        GiveBackSpare(spareStarts_, batch);
    }
}

void Engine::OnComponentAttached(Component& c) {
    if (c.phases_ & Phase::FixedUpdate) fixedList_.Add(c);
    if (c.phases_ & Phase::Update) updateList_.Add(c);
    if (c.phases_ & Phase::LateUpdate) lateList_.Add(c);
}

void Engine::MayRun(const Component& c) {
    if (c.phases_ & Phase::FixedUpdate) fixedList_.MayRun(c);
    if (c.phases_ & Phase::Update) updateList_.MayRun(c);
    if (c.phases_ & Phase::LateUpdate) lateList_.MayRun(c);
}

// The flag keeps a component from being queued twice when it is disabled and enabled again before
// its Start.
void Engine::QueueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    startQueue_.push_back({&c, c.slot(), c.generation()});
}

void Engine::QueueDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    InterfaceRevision::Bump(); // a canvas going takes pointers no more
    destroyQueue_.emplace_back(&object);
}

// The same component may be queued twice: the flush resolves each reference again and skips what
// is already gone.
void Engine::QueueDestroy(Component& component) {
    componentDestroyQueue_.emplace_back(&component);
}

// Repeats until both queues are empty, because OnDisable and OnDestroy may queue more. In each
// round, components go before objects.
void Engine::FlushDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components = TakeSpare(spareComponentDestroys_);
        components.swap(componentDestroyQueue_);
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyNow(*c);
        GiveBackSpare(spareComponentDestroys_, components);
        std::vector<Ref<GameObject>> objects = TakeSpare(spareDestroys_);
        objects.swap(destroyQueue_);
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(*o);
        GiveBackSpare(spareDestroys_, objects);
    }
}

void Engine::DestroyNow(Component& c) {
    InterfaceRevision::Bump();
    routines_->StopAll(c);
    // The flag is cleared before the call, so a nested path cannot call OnDisable a second time.
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // Counted before the erase below, which frees the component.
    deadPhaseEntries_ += PhaseEntriesOf(c);
    GameObject& owner = *c.gameObject_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    // Rebuilt from the remaining components, since another one may use the same phase.
    owner.componentPhases_ = 0;
    for (const auto& other : list)
        owner.componentPhases_ |= other->phases_;
}

// Works in two passes over the object and all below it, parents first: everything is disabled
// before the first OnDestroy runs. The memory goes last, when the object is detached and its whole
// subtree is freed with it.
void Engine::DestroyNow(GameObject& object) {
    InterfaceRevision::Bump();
    std::vector<GameObject*> subtree = TakeSpare(spareSubtree_);
    auto collect = [&subtree](auto& self, GameObject* o) -> void {
        subtree.push_back(o);
        for (auto& child : o->children_)
            self(self, child.get());
    };
    collect(collect, &object);
    for (GameObject* o : subtree) {
        o->activeInHierarchy_ = false;
        // Walked by index with the size read anew, since a callback may add components and move
        // the vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            routines_->StopAll(*c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
            deadPhaseEntries_ += PhaseEntriesOf(*o->components_[i]);
        }
    GiveBackSpare(spareSubtree_, subtree);
    object.DetachFromOwner().reset();
}

int Engine::PhaseEntriesOf(const Component& c) {
    // One entry per phase list: a component with Update and LateUpdate counts as 2, and other
    // phase bits are masked out.
    return std::popcount(
        static_cast<unsigned>(c.phases_ & (Phase::FixedUpdate | Phase::Update | Phase::LateUpdate)));
}

void Engine::CompactPhases() {
    // A pass steps over a dead entry at almost no cost once it has unmarked it: the lists are walked
    // only when the dead make up a fair share of them, not after every frame that destroyed something.
    const size_t entries = fixedList_.size() + updateList_.size() + lateList_.size();
    // Were the constant 4, a total of 100 entries would be compacted from 25 dead ones on.
    if (deadPhaseEntries_ == 0 || deadPhaseEntries_ * kEntriesPerDeadBeforeCompacting < entries) return;
    fixedList_.Compact();
    updateList_.Compact();
    lateList_.Compact();
    deadPhaseEntries_ = 0;
}

// Builds can nest: only the outermost end activates, so no callback runs while an outer build is
// half done.
void Engine::EndBuild(std::span<GameObject* const> roots) {
    assert(building_ > 0);
    if (--building_ > 0) return;
    for (GameObject* root : roots)
        if (root->activeInHierarchy_) root->RunActivation();
}

void Engine::DestroyScene(Scene& scene) {
    // Roots are destroyed newest first so that late objects never see their creators gone.
    while (!scene.roots.empty()) {
        GameObject* root = scene.roots.back().get();
        DestroyNow(*root);
        // Pops the root only if detaching left it in the list; the pointer is compared, not
        // followed.
        if (!scene.roots.empty() && scene.roots.back().get() == root) scene.roots.pop_back();
    }
    FlushDestroys();
}

void Engine::CompleteSceneLoad() {
    const std::string name = *pendingScene_;
    pendingScene_.reset();
    // Loaded before the old scene is destroyed, so a failed load leaves the current scene
    // untouched. Persistent objects survive the swap either way.
    auto asset = LoadSceneAsset(name);
    if (!asset) {
        Log::Error("scene '" + name + "' could not be loaded; staying in '" + activeScene_->name + "'");
        return;
    }
    DestroyScene(*activeScene_);
    activeScene_->name = name;
    InstantiateSceneAsset(*asset);
}

// Targets are gathered before the first call, because a handler may destroy objects or change the
// hierarchy. An inactive object hides everything below it, and a target destroyed by an earlier
// handler is skipped.
void Engine::BroadcastApplicationFocus(bool focused) {
    if (frameObserver_) frameObserver_->FocusChanging(focused);
    std::vector<Ref<Component>> targets;
    auto collect = [&targets](auto& self, GameObject* o) -> void {
        if (!o->activeInHierarchy_) return;
        for (auto& c : o->components_)
            if (c->enabled_) targets.emplace_back(c.get());
        for (auto& child : o->children_)
            self(self, child.get());
    };
    for (auto& root : activeScene_->roots)
        collect(collect, root.get());
    for (auto& root : persistentScene_.roots)
        collect(collect, root.get());
    for (auto& ref : targets)
        if (Component* c = ref.get()) c->OnApplicationFocus(focused);
}

namespace SceneManager {
void LoadScene(const std::string& name) {
    Engine::Current().RequestSceneLoad(name);
}
Scene& GetActiveScene() {
    return Engine::Current().activeScene();
}
} // namespace SceneManager

} // namespace platform
