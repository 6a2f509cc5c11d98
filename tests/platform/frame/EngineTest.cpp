// The engine's frame: the order of lifecycle hooks for the ways an object comes to life, and
// deferred scene loads (what goes, what stays, and when).
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> g_events;

// Records "<frame>:<hook>" for every hook.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_events.push_back(std::to_string(Time::frameCount()) + ":" + hook); }
};

// Creates a recorded object when its Update runs on a chosen frame.
class Spawner : public Component {
public:
    int64_t spawnFrame = 1;
    void Update() override {
        if (Time::frameCount() == spawnFrame) GameObject::Create("spawned")->AddComponent<Recorder>();
    }
};

struct LifecycleCase {
    const char* name;
    std::function<void(Engine&)> act; // runs the case; frames are stepped inside
    std::vector<std::string> expected;
};

class LifecycleTest : public testing_support::EngineTest,
                      public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
    g_events.clear();
    GetParam().act(engine);
    EXPECT_EQ(g_events, GetParam().expected);
}

// One frame of 1/60 s runs no fixed step on frame 1 (0.0167 < 0.02) and one on frame 2.
const LifecycleCase kCases[] = {
    {"CreatedActive",
     [](Engine& e) {
         GameObject::Create("a")->AddComponent<Recorder>();
         e.RunFrames(2);
     },
     {"0:Awake", "0:OnEnable", "1:Start", "1:Update", "1:LateUpdate", "2:FixedUpdate", "2:Update",
      "2:LateUpdate"}},
    {"CreatedInactiveWaitsForActivation",
     [](Engine& e) {
         GameObject* o = GameObject::Create("a");
         o->SetActive(false);
         o->AddComponent<Recorder>();
         e.RunFrames(1);
         o->SetActive(true);
         e.RunFrames(1);
     },
     {"1:Awake", "1:OnEnable", "2:Start", "2:FixedUpdate", "2:Update", "2:LateUpdate"}},
    {"DisabledComponentAwakensButStartsOnEnable",
     [](Engine& e) {
         GameObject* o = GameObject::Create("a");
         o->SetActive(false);
         Recorder* r = o->AddComponent<Recorder>();
         r->SetEnabled(false);
         o->SetActive(true);
         e.RunFrames(1);
         r->SetEnabled(true);
         e.RunFrames(1);
     },
     {"0:Awake", "1:OnEnable", "2:Start", "2:FixedUpdate", "2:Update", "2:LateUpdate"}},
    {"InstantiatedDuringUpdateStartsBeforeLateUpdate",
     [](Engine& e) {
         GameObject::Create("spawner")->AddComponent<Spawner>()->spawnFrame = 1;
         e.RunFrames(2);
     },
     {"1:Awake", "1:OnEnable", "1:Start", "1:LateUpdate", "2:FixedUpdate", "2:Update", "2:LateUpdate"}},
    {"PooledAndReactivatedGetsOnlyEnable",
     [](Engine& e) {
         GameObject* o = GameObject::Create("a");
         o->AddComponent<Recorder>();
         e.RunFrames(1);
         o->SetActive(false);
         e.RunFrames(1);
         o->SetActive(true);
         e.RunFrames(1);
     },
     {"0:Awake", "0:OnEnable", "1:Start", "1:Update", "1:LateUpdate", "1:OnDisable", "2:OnEnable",
      "3:FixedUpdate", "3:Update", "3:LateUpdate"}},
    {"ChildOfInactiveParentWaitsForParent",
     [](Engine& e) {
         GameObject* parent = GameObject::Create("parent");
         parent->SetActive(false);
         GameObject::Create("child", parent->transform())->AddComponent<Recorder>();
         e.RunFrames(1);
         parent->SetActive(true);
         e.RunFrames(1);
         parent->SetActive(false);
     },
     {"1:Awake", "1:OnEnable", "2:Start", "2:FixedUpdate", "2:Update", "2:LateUpdate", "2:OnDisable"}},
    {"DestroyedRunsDisableThenDestroyAtTheFlush",
     [](Engine& e) {
         GameObject* o = GameObject::Create("a");
         o->AddComponent<Recorder>();
         e.RunFrames(1);
         Destroy(o);
         g_events.push_back("requested");
         e.RunFrames(1);
     },
     // Its last fixed update still runs: the first flush point of frame 2 follows the fixed step.
     {"0:Awake", "0:OnEnable", "1:Start", "1:Update", "1:LateUpdate", "requested", "2:FixedUpdate",
      "2:OnDisable", "2:OnDestroy"}},
    {"DestroyedBeforeActivationNeverAwakens",
     [](Engine& e) {
         GameObject* o = GameObject::Create("a");
         o->SetActive(false);
         o->AddComponent<Recorder>();
         Destroy(o);
         e.RunFrames(1);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases), testing_support::CaseName());

// Records its number on every update.
class Numbered : public Component {
public:
    int number = 0;
    std::vector<int>* seen = nullptr;
    void Update() override { seen->push_back(number); }
    void LateUpdate() override { seen->push_back(-number); }
};

// Dead entries stay in the phase lists a while after a destroy and are dropped in bulk later; either
// way a frame updates exactly the living, in the order they came.
class PhaseOrderTest : public testing_support::EngineTest {};

TEST_F(PhaseOrderTest, UpdatesRunInAttachOrderThroughBurstsOfDestroys) {
    std::vector<int> seen;
    std::vector<Ref<GameObject>> living;
    int made = 0;
    auto make = [&] {
        GameObject* o = GameObject::Create("numbered");
        Numbered* n = o->AddComponent<Numbered>();
        n->number = ++made;
        n->seen = &seen;
        living.emplace_back(o);
    };
    for (int i = 0; i < 300; ++i)
        make();
    for (int round = 0; round < 24; ++round) {
        // A few go at a time (the lists keep their entries for several rounds), and two come.
        for (size_t k = round % 5; k < living.size(); k += 37)
            Destroy(living[k].get());
        engine.RunFrames(1);
        std::erase_if(living, [](const Ref<GameObject>& o) { return !o; });
        make();
        make();
        engine.RunFrames(1);
        seen.clear();
        engine.RunFrames(1);
        std::vector<int> expected;
        for (const Ref<GameObject>& o : living)
            expected.push_back(o->GetComponent<Numbered>()->number);
        for (const Ref<GameObject>& o : living)
            expected.push_back(-o->GetComponent<Numbered>()->number);
        ASSERT_EQ(seen, expected) << "round " << round;
    }
}

class Counter : public Component {
public:
    int awakes = 0, destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

// A scene of its own, so that the engine's loading is tested apart from the game's components.
class SceneLoadTest : public testing_support::EngineTest {
protected:
    SceneLoadTest() {
        sceneDir.Write("Scenes/Plain.json", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera"}]})");
        engine.app().AddAssetOverlay(sceneDir.path());
    }
    testing_support::TempDir sceneDir;
};

TEST_F(SceneLoadTest, LoadReplacesTheSceneAtTheNextFrameAndKeepsSurvivors) {
    GameObject* scenery = GameObject::Create("scenery");
    Ref<GameObject> sceneryRef(scenery);
    GameObject* manager = GameObject::Create("manager");
    Counter* counter = manager->AddComponent<Counter>();
    DontDestroyOnLoad(manager);

    SceneManager::LoadScene("Plain");
    EXPECT_TRUE(sceneryRef) << "the requesting frame finishes in the old scene";
    engine.RunFrames(1);
    EXPECT_FALSE(sceneryRef);
    EXPECT_EQ(engine.activeScene().name, "Plain");
    EXPECT_NE(GameObject::Find("Main Camera"), nullptr);
    ASSERT_EQ(GameObject::Find("manager"), manager);
    EXPECT_EQ(counter->awakes, 1) << "survivors get no new Awake";
    EXPECT_EQ(counter->destroys, 0);
}

TEST_F(SceneLoadTest, AMissingSceneKeepsTheCurrentOne) {
    Ref<GameObject> kept(GameObject::Create("kept"));
    SceneManager::LoadScene("NoSuchScene");
    engine.RunFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(log.ContainsSubstring("NoSuchScene"));
}

} // namespace
