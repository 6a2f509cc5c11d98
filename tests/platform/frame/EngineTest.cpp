// The order of lifecycle hooks for the ways an object comes to life.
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

class HierarchyTest : public testing_support::EngineTest {};

TEST_F(HierarchyTest, FindsSkipInactiveObjectsUnlessAsked) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", hidden->transform());
    leaf->AddComponent<Recorder>();
    leaf->SetTag("Player");
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);

    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("Root/Hidden/Leaf"), leaf);
    EXPECT_EQ(GameObject::FindWithTag("Player"), leaf);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), leaf->GetComponent<Recorder>());
}

TEST_F(HierarchyTest, ReparentingKeepsWorldPlacementAndFollowsActivity) {
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({10, 0, 5});
    b->transform()->SetParent(a->transform());
    EXPECT_TRUE(Approximately(b->transform()->position(), Vector3(10, 0, 5)));
    // +90 about y takes local +z to world +x, so world +z is local -x.
    EXPECT_TRUE(Approximately(b->transform()->localPosition(), Vector3(-5, 0, 0)));

    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    b->transform()->SetParent(nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(HierarchyTest, RotateAroundTurnsPositionAndHeading) {
    Transform* t = GameObject::Create("runner")->transform();
    t->SetPosition({5, 0, 10});
    t->RotateAround({0, 0, 10}, Vec3::up, 90);
    EXPECT_TRUE(Approximately(t->position(), Vector3(0, 0, 5)));
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 1e-3f);
}

} // namespace
