// Deferred scene loads: what goes, what stays, and when.
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Requests a scene load in a running engine, runs one frame and compares what is left with what
// stood before. Counter tallies the lifecycle calls on an object marked to survive, and Ref
// handles show whether the other objects were destroyed. Request and frame are separate steps,
// because the swap happens only when the frame runs.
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
    // A Ref turns false once its object is destroyed, so it can still be tested after the load,
    // when the raw pointer would dangle.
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
    // An ASSERT, because counter belongs to manager and is read next.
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
