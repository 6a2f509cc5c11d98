// What the collector gathers from a real scene: characters from the real template posed and
// coloured by side, their items only while shown, meshes placed inside their objects, labels,
// bursts while alive, and nothing from hidden objects.
#include "platform/render/SceneCollector.h"
#include "app/GameComponents.h"
#include "platform/object/GameObject.h"
#include "platform/render/CharacterModel.h"
#include "platform/render/EffectBurst.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Prefab.h"
#include "support/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace platform;

namespace {

class SceneCollectorTest : public testing_support::EngineTest {
protected:
    SceneCollectorTest() { RegisterGameComponents(); }

    const DrawList& Collect(double time = 0) {
        CollectScenes({&engine.activeScene()}, time, list);
        return list;
    }
    size_t Count(MeshKind mesh) const {
        size_t n = 0;
        for (const DrawBucket& b : list.buckets())
            if (b.mesh == mesh) n += b.instances.size();
        return n;
    }
    GameObject* Role() {
        auto prefab = Resources::LoadPrefab("RolePrefabs/Role");
        EXPECT_TRUE(prefab) << "the character template loads with its model";
        return prefab ? Instantiate(*prefab, {2, 0, 5}, kIdentity) : nullptr;
    }

    DrawList list;
};

TEST_F(SceneCollectorTest, CharactersAreColouredBySideAndShowTheirItems) {
    GameObject* role = Role();
    ASSERT_TRUE(role);
    engine.Step(engine.options().frameTime); // its start-up puts the items away
    Collect();
    const size_t unarmed = list.instanceCount();
    ASSERT_GT(unarmed, 0u);
    EXPECT_EQ(list.shadows().size(), 1u);
    Color neutral, player;
    ASSERT_TRUE(SideColor(10, neutral));
    ASSERT_TRUE(SideColor(8, player));
    auto bodyColour = [&] { return list.buckets()[0].instances[0].color; };
    EXPECT_EQ(bodyColour(), neutral);
    // The figure stands where its object is.
    EXPECT_NEAR(list.buckets()[0].instances[0].model[3].x, 2, 1e-4f);

    role->SetLayer(8);
    role->transform()->Find("Model/Sword")->gameObject()->SetActive(true);
    Collect();
    EXPECT_EQ(bodyColour(), player);
    EXPECT_GT(list.instanceCount(), unarmed) << "the sword is drawn in the hand";

    role->SetActive(false);
    Collect();
    EXPECT_EQ(list.instanceCount(), 0u);
    EXPECT_TRUE(list.shadows().empty());
}

TEST_F(SceneCollectorTest, MeshesSitInsideTheirObjectAndUnknownMeshesAreSkipped) {
    GameObject* door = GameObject::Create("Door");
    door->transform()->SetLocalPosition({4, 0, 60});
    door->transform()->SetLocalEulerAngles({0, 90, 0});
    auto* panel = door->AddComponent<MeshRenderer>();
    panel->mesh = "box";
    panel->offset = {0, 1.5f, 1};
    panel->size = {8, 3, 0.5f};
    door->AddComponent<MeshRenderer>()->mesh = "teapot";
    auto* hidden = door->AddComponent<MeshRenderer>();
    hidden->SetEnabled(false);

    Collect();
    ASSERT_EQ(list.instanceCount(), 1u);
    const Matrix4& m = list.buckets()[0].instances[0].model;
    // The offset turns with the object: +z of a door turned 90 degrees is world +x.
    EXPECT_NEAR(m[3].x, 5, 1e-4f);
    EXPECT_NEAR(m[3].y, 1.5f, 1e-4f);
    EXPECT_NEAR(m[3].z, 60, 1e-4f);
    EXPECT_NEAR(glm::length(Vector3(m[0])), 8, 1e-4f);
}

TEST_F(SceneCollectorTest, LabelsWithTextAndBurstsWhileAlive) {
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<TextMesh>();
    GameObject::Create("Empty")->AddComponent<TextMesh>();
    text->text = "x3";
    text->characterSize = 2;

    GameObject* fx = GameObject::Create("Fx");
    fx->SetActive(false);
    auto* burst = fx->AddComponent<EffectBurst>();
    burst->count = 5;
    burst->lifetime = 1;
    engine.RunFrames(30);
    fx->SetActive(true); // plays from now
    const double shown = burst->startTime();
    EXPECT_NEAR(shown, 0.5, 1e-3);

    Collect(shown + 0.5);
    ASSERT_EQ(list.labels().size(), 1u) << "a label without text draws nothing";
    EXPECT_EQ(list.labels()[0].text, "x3");
    EXPECT_FLOAT_EQ(list.labels()[0].lineHeight, 2);
    EXPECT_EQ(list.particles().size(), 5u);
    Collect(shown + 1.5);
    EXPECT_TRUE(list.particles().empty()) << "a single burst is over after its lifetime";
    burst->loop = true;
    Collect(shown + 7.25);
    EXPECT_EQ(list.particles().size(), 5u) << "a looping burst keeps all its particles";
    Collect(shown - 0.1);
    EXPECT_TRUE(list.particles().empty()) << "nothing before it was shown";
}

} // namespace
