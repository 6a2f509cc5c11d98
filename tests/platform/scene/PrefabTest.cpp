// Templates: fields of every kind and references set before the first Awake, nested templates with
// overrides, placing an instance, and a broken template that logs once and creates nothing.
#include "platform/scene/Prefab.h"
#include "platform/scene/AssetFixture.h"

#include <string>
#include <vector>

using namespace platform;
using namespace scene_test;

namespace {

using PrefabTest = AssetTest;

// Loads one template that uses each registered Probe field, then checks the instance twice: the
// values it holds now, and what each Probe noted down while its Awake ran.
TEST_F(PrefabTest, FieldsOfEveryKindAndReferencesAreSetBeforeAwake) {
    // Unit names this template in its "spawn" field, and loading Unit fails if it can't be found.
    Write("Fx/Puff", R"({"components": [{"type": "TestMarker", "id": 3}]})");
    // Paths start at the template's root, not at the object that holds the component. The "" in
    // Body's partner therefore means Unit, and both "" and "." name the root. A reference to a
    // component is written as the path of its object, and the field's type decides which component
    // is taken there.
    Write("Units/Unit", R"({
      "name": "Unit", "tag": "Player", "layer": 8,
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      "components": [{"type": "TestProbe", "flag": true, "count": 7, "speed": 2.5, "label": "root",
                      "size": [1, 2], "offset": [4, 5, 6], "tint": [1, 0, 0, 0.5], "mood": "Angry",
                      "weights": [0.5, 1], "moods": ["Angry", 0], "target": "Model/Body", "partner": "Model/Body",
                      "anchor": ".", "targets": ["", "Model", null], "spawn": "Fx/Puff"}],
      "children": [{"name": "Model", "children": [
        {"name": "Body", "components": [{"type": "TestProbe", "label": "body", "partner": "", "enabled": false}]}]}]
    })");
    auto prefab = Resources::LoadPrefab("Units/Unit");
    ASSERT_TRUE(prefab) << (log.lines().empty() ? "" : log.lines()[0].text);
    GameObject* unit = Instantiate(*prefab);

    EXPECT_EQ(unit->name(), "Unit");
    EXPECT_EQ(unit->tag(), "Player");
    EXPECT_EQ(unit->layer(), 8);
    EXPECT_TRUE(Approximately(unit->transform()->localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(unit->transform()->localRotation(), Euler(0, 90, 0)));
    EXPECT_TRUE(Approximately(unit->transform()->localScale(), {2, 2, 2}));

    GameObject* body = Child(unit, "Model/Body");
    Probe* root = unit->GetComponent<Probe>();
    Probe* bodyProbe = body->GetComponent<Probe>();
    // Both pointers are dereferenced from here on, so a missing Probe has to end the test.
    ASSERT_TRUE(root && bodyProbe);
    EXPECT_TRUE(root->flag);
    EXPECT_EQ(root->count, 7);
    EXPECT_FLOAT_EQ(root->speed, 2.5f);
    EXPECT_EQ(root->label, "root");
    EXPECT_EQ(root->size, Vector2(1, 2));
    EXPECT_EQ(root->offset, Vector3(4, 5, 6));
    EXPECT_EQ(root->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(root->mood, Mood::Angry);
    EXPECT_EQ(root->weights, (std::vector<float>{0.5f, 1}));
    // The file gives the second mood as 0, the number of Calm. Names and numbers may be mixed in
    // one list.
    EXPECT_EQ(root->moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
    EXPECT_EQ(root->target.get(), body);
    EXPECT_EQ(root->partner.get(), bodyProbe);
    EXPECT_EQ(root->anchor.get(), unit->transform());
    ASSERT_EQ(root->targets.size(), 3u);
    EXPECT_EQ(root->targets[0].get(), unit);
    EXPECT_EQ(root->targets[1].get(), Child(unit, "Model"));
    // A null in a list keeps its place as an empty reference, so the list still has three
    // elements.
    EXPECT_FALSE(root->targets[2]);
    ASSERT_TRUE(root->spawn);
    // Compares pointers: the field and a later load share one template object.
    EXPECT_EQ(root->spawn, Resources::LoadPrefab("Fx/Puff"));
    EXPECT_EQ(bodyProbe->partner.get(), root);
    EXPECT_FALSE(bodyProbe->enabled());

    // Whichever Awake runs first, the other component's fields are already there.
    EXPECT_EQ(root->targetAtAwake, "Body");
    EXPECT_EQ(root->partnerLabelAtAwake, "body");
    // The root woke first and already saw the label "body", while Body woke second and saw "root".
    // Together they show that fields are filled in across the whole tree before any Awake.
    EXPECT_EQ(bodyProbe->partnerLabelAtAwake, "root");
    EXPECT_TRUE(bodyProbe->awoken);
    // Body's Probe is disabled, so it gets Awake but no OnEnable. No Start appears because the
    // engine hasn't been stepped.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake root", "OnEnable root", "Awake body"}));
    EXPECT_TRUE(log.lines().empty());
}

// Places the same template twice, once as it is and once with overrides, so that a change leaking
// from one instance to the other would show.
TEST_F(PrefabTest, NestedTemplatesTakeOverridesAndKeepTheirOwnReferences) {
    Write("Fx/Smoke",
          R"({"name": "Smoke", "tag": "Fx", "transform": {"position": [0, 1, 0], "scale": [3, 3, 3]},
      "components": [{"type": "TestProbe", "count": 1, "label": "smoke", "target": "Puff"}],
      "children": [{"name": "Puff"}]})");
    // Two starting points for paths meet here. "Puff" inside Fx/Smoke is looked up from each Smoke
    // instance, while "Holder" in the "set" block is looked up from Carrier. Holder comes later in
    // the list than the instance that names it, and "Trail/Puff" reaches into a nested instance by
    // its overridden name.
    Write("Units/Carrier", R"({"children": [
      {"template": "Fx/Smoke"},
      {"template": "Fx/Smoke", "name": "Trail", "tag": "Trail", "layer": 3, "active": false,
       "transform": {"position": [5, 0, 0]}, "set": {"TestProbe": {"count": 9, "partner": "Holder"}}},
      {"name": "Holder", "components": [{"type": "TestProbe", "label": "holder", "target": "Trail/Puff"}]}]})");
    auto prefab = Resources::LoadPrefab("Units/Carrier");
    ASSERT_TRUE(prefab) << (log.lines().empty() ? "" : log.lines()[0].text);
    GameObject* carrier = Instantiate(*prefab);
    ASSERT_EQ(carrier->transform()->childCount(), 3);
    // The file gives no name, so the root takes the last part of the resource path
    // "Units/Carrier".
    EXPECT_EQ(carrier->name(), "Carrier");

    GameObject* smoke = Child(carrier, "Smoke");
    Probe* smokeProbe = smoke->GetComponent<Probe>();
    EXPECT_EQ(smoke->tag(), "Fx");
    EXPECT_TRUE(Approximately(smoke->transform()->localPosition(), {0, 1, 0}));
    EXPECT_EQ(smokeProbe->count, 1);
    EXPECT_EQ(smokeProbe->target.get(), Child(smoke, "Puff"));
    // Only the second instance sets a partner, so this one keeps the empty reference of the
    // template.
    EXPECT_FALSE(smokeProbe->partner);

    GameObject* trail = Child(carrier, "Trail");
    Probe* trailProbe = trail->GetComponent<Probe>();
    EXPECT_EQ(trail->tag(), "Trail");
    EXPECT_EQ(trail->layer(), 3);
    EXPECT_FALSE(trail->activeSelf());
    // Overrides work key by key within the transform: the position changes from 0, 1, 0 to 5, 0, 0
    // while the scale stays.
    EXPECT_TRUE(Approximately(trail->transform()->localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Approximately(trail->transform()->localScale(), {3, 3, 3})); // not overridden
    EXPECT_EQ(trailProbe->count, 9);
    EXPECT_EQ(trailProbe->label, "smoke");
    EXPECT_EQ(trailProbe->target.get(), Child(trail, "Puff"));
    EXPECT_EQ(trailProbe->partner.get(), Child(carrier, "Holder")->GetComponent<Probe>());
    EXPECT_EQ(Child(carrier, "Holder")->GetComponent<Probe>()->target.get(), Child(trail, "Puff"));

    // The hidden instance wakes when it is first shown, with its overrides already in place.
    EXPECT_TRUE(smokeProbe->awoken);
    EXPECT_FALSE(trailProbe->awoken);
    // Awake runs within this call; no engine step lies between it and the check.
    trail->SetActive(true);
    EXPECT_TRUE(trailProbe->awoken);
    EXPECT_EQ(trailProbe->partnerLabelAtAwake, "holder");
}

TEST_F(PrefabTest, InstantiatePlacesTheRootInTheWorldUnderAParent) {
    Write("Box", R"({"transform": {"position": [9, 9, 9]}, "children": [{"name": "Lid"}]})");
    GameObject* parent = GameObject::Create("Parent");
    // Moved and turned, so that world and local values differ and mixing them up would fail the
    // checks.
    parent->transform()->SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));
    auto prefab = Resources::LoadPrefab("Box");
    ASSERT_TRUE(prefab);

    // The position and rotation given here are in world space and replace the template's own 9, 9,
    // 9, even with a parent.
    GameObject* placed = Instantiate(*prefab, {1, 2, 3}, Euler(0, 45, 0), parent->transform());
    EXPECT_EQ(placed->transform()->parent(), parent->transform());
    EXPECT_TRUE(Approximately(placed->transform()->position(), {1, 2, 3}));
    EXPECT_TRUE(Approximately(placed->transform()->rotation(), Euler(0, 45, 0)));

    // Without a placement, the template's transform is kept and counts as local to the parent.
    GameObject* local = Instantiate(*prefab, parent->transform());
    EXPECT_TRUE(Approximately(local->transform()->localPosition(), {9, 9, 9}));
    EXPECT_EQ(local->transform()->childCount(), 1);
}

// The fault sits in the last of three children. The first is a valid nested Probe, which would
// leave hooks and a root behind if objects were created while reading.
TEST_F(PrefabTest, ABrokenTemplateLogsOnceAndCreatesNothing) {
    Write("Fx/Smoke", R"({"components": [{"type": "TestProbe"}]})");
    Write("Broken", R"({"children": [{"template": "Fx/Smoke"}, {"name": "A"},
      {"components": [{"type": "TestProbe", "target": "B"}]}]})");
    EXPECT_EQ(Resources::LoadPrefab("Broken"), nullptr);
    // The second load also gives null but adds no line, so a failed path is reported once rather
    // than at each request.
    EXPECT_EQ(Resources::LoadPrefab("Broken"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text,
              "Broken.json: children[2].components[0] (TestProbe): field 'target': no object at path 'B'");
    EXPECT_TRUE(engine.activeScene().roots.empty());
    EXPECT_TRUE(g_hooks.empty());
    // The same path loaded twice is the same template.
    EXPECT_EQ(Resources::LoadPrefab("Fx/Smoke"), Resources::LoadPrefab("Fx/Smoke"));
}

} // namespace
