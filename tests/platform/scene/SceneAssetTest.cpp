// Scenes as data: roots that refer to each other, woken all before any starts, and a broken scene
// that keeps the current one.
#include "platform/scene/SceneAsset.h"
#include "platform/scene/AssetFixture.h"

#include <string>
#include <vector>

using namespace platform;
using namespace scene_test;

namespace {

using SceneAssetTest = AssetTest;

// Player refers to a child of the root before it and to the root after it, so references can be
// resolved only once all roots exist.
TEST_F(SceneAssetTest, RootsReferToEachOtherAndAllWakeBeforeAnyStart) {
    Write("Fx/Smoke", R"({"components": [{"type": "TestProbe", "label": "smoke"}]})");
    // Scene paths begin with the name of a root. Fog is found by the name given to the instance,
    // not by its template's name.
    Write("Scenes/Main", R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Panel", "components": [{"type": "TestProbe", "label": "panel"}]}]},
      {"name": "Player", "components": [{"type": "TestProbe", "label": "player", "partner": "Canvas/Panel",
                                         "targets": ["Canvas", "Fog"]}]},
      {"template": "Fx/Smoke", "name": "Fog"}]})");
    SceneManager::LoadScene("Main");
    // One step is enough for the new scene to be in place and for its Start hooks to have run.
    engine.Step(1.0f / 60);

    const auto& roots = engine.activeScene().roots;
    ASSERT_EQ(roots.size(), 3u) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(engine.activeScene().name, "Main");
    GameObject* canvas = roots[0].get();
    Probe* player = roots[1]->GetComponent<Probe>();
    EXPECT_EQ(player->partner.get(), Child(canvas, "Panel")->GetComponent<Probe>());
    EXPECT_EQ(player->partnerLabelAtAwake, "panel");
    ASSERT_EQ(player->targets.size(), 2u);
    EXPECT_EQ(player->targets[0].get(), canvas);
    EXPECT_EQ(player->targets[1].get(), roots[2].get());
    // Awake and OnEnable run as a pair for each object in file order, and the first Start waits
    // until the last pair is done.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake panel", "OnEnable panel", "Awake player",
                                                 "OnEnable player", "Awake smoke", "OnEnable smoke",
                                                 "Start panel", "Start player", "Start smoke"}));
}

TEST_F(SceneAssetTest, ABrokenSceneKeepsTheCurrentOne) {
    Write("Scenes/Bad", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    // Stands in the scene that is current before the load. Finding it alone afterwards shows that
    // the failed load neither removed it nor added anything.
    GameObject::Create("Keeper");
    SceneManager::LoadScene("Bad");
    engine.Step(1.0f / 60);
    ASSERT_EQ(engine.activeScene().roots.size(), 1u);
    EXPECT_EQ(engine.activeScene().roots[0]->name(), "Keeper");
    EXPECT_TRUE(
        log.ContainsSubstring("Scenes/Bad.json: objects[0].components[0]: unknown component type 'Nope'"));
}

} // namespace
