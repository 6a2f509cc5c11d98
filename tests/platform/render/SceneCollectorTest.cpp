// What the collector gathers from a scene: figures posed and tinted by the nearest ancestor layer
// their description has a tint for, their pieces only while the attachment is shown, meshes placed
// inside their objects, labels, bursts while alive, and nothing from hidden objects.
#include "platform/render/SceneCollector.h"
#include "platform/object/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/EffectBurst.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/figure/CharacterModel.h"
#include "support/EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace platform;

namespace {

// A body and a head half as bright, with a hat on top while the model's "Hat" is shown; tinted red
// on layer 3 and blue on layer 4.
constexpr const char* kPuppet = R"({"pivot": 0.5, "shadow": 0.3,
  "layerTints": {"Red": [1, 0, 0], "Blue": [0, 0, 1]},
  "parts": [{"name": "Body", "mesh": "capsule", "joint": [0, 0.5, 0], "size": [0.3, 0.25, 0.3], "color": "tint"},
            {"name": "Head", "mesh": "sphere", "at": [0, 0.9, 0], "size": [0.3, 0.3, 0.3], "color": "tint",
             "shade": 0.5}],
  "anchors": {"top": {"part": "Head", "partUnits": true}},
  "pieces": [{"anchor": "top", "mesh": "box", "position": [0, 0.5, 0], "size": [1, 0.2, 1], "color": [0, 1, 0],
              "shownWith": ["Hat"]}],
  "motions": {"Stand": {}}, "standing": "Stand"})";

// The tests change the scene, collect again and look at the same list. The collector and the list
// live as long as the test, so anything a new pass failed to clear would show up in the next
// counts.
class SceneCollectorTest : public testing_support::EngineTest {
protected:
    const DrawList& Collect(double time = 0) {
        collector.Collect({&engine.activeScene()}, time, list);
        return list;
    }
    // Returns null when no instance has that mesh. The pointer leads into the list's own
    // instances, so look it up again after the next Collect.
    const MeshInstance* Only(MeshKind mesh) const {
        const MeshInstance* found = nullptr;
        for (const DrawBucket& b : list.buckets())
            for (const MeshInstance& i : b.instances)
                if (b.mesh == mesh) {
                    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that
                    // returns a value. After a second match the later one is returned.
                    EXPECT_FALSE(found) << "more than one";
                    found = &i;
                }
        return found;
    }

    SceneCollector collector;
    DrawList list;
};

TEST_F(SceneCollectorTest, FiguresAreTintedByTheNearestTintedLayerAndShowPiecesWhileTheirAttachmentIs) {
    const LayerSettings layers =
        LayerSettings::Parse(R"({"layers": {"3": "Red", "4": "Blue"}})", "Layers.json");
    // The layers are parsed first because the figure's tints name them: "Red" has to resolve to
    // layer 3 and "Blue" to layer 4.
    const FigureLoad figure = ParseFigure(kPuppet, "Figures/Puppet.json", layers);
    ASSERT_TRUE(figure.figure) << figure.error;
    GameObject* puppet = GameObject::Create("Puppet");
    puppet->transform()->SetLocalPosition({2, 0, 5});
    // The model sits on a child object, so a layer can be set above it or on it and the two can
    // disagree.
    GameObject* body = GameObject::Create("Model");
    body->transform()->SetParent(puppet->transform(), false);
    GameObject* hat = GameObject::Create("Hat");
    hat->transform()->SetParent(body->transform(), false);
    hat->SetActive(false);
    auto* model = body->AddComponent<CharacterModel>();
    model->figure = figure.figure;
    // The piece's "shownWith" refers to this attachment by the object's name, "Hat".
    model->attachments = {hat};

    Collect();
    ASSERT_TRUE(Only(MeshKind::Capsule) && Only(MeshKind::Sphere));
    EXPECT_EQ(list.instanceCount(), 2u) << "no hat while it is hidden";
    EXPECT_EQ(list.shadows().size(), 1u);
    EXPECT_EQ(Only(MeshKind::Capsule)->color, model->color) << "no tinted layer above it: its own colour";
    // Column 3 of the matrix is the translation. The body's joint has x = 0, so the 2 comes from
    // the puppet's position alone.
    EXPECT_NEAR(Only(MeshKind::Capsule)->model[3].x, 2, 1e-5f) << "the figure stands where its object is";

    // The layer goes on the parent while the model is on the child, so the tint has to be found by
    // walking up.
    puppet->SetLayer(4);
    Collect();
    EXPECT_EQ(Only(MeshKind::Capsule)->color, (Color{0, 0, 1, 1}));
    // The head's shade of 0.5 scales the colour but not the alpha: blue 1 becomes 0.5 and alpha
    // stays 1.
    EXPECT_EQ(Only(MeshKind::Sphere)->color, (Color{0, 0, 0.5f, 1})) << "shaded";
    body->SetLayer(3);
    Collect();
    EXPECT_EQ(Only(MeshKind::Capsule)->color, (Color{1, 0, 0, 1})) << "the nearest tinted layer wins";
    // Both objects still have tinted layers here, so getting the model's own colour back shows
    // that the switch overrides them.
    model->useLayerColor = false;
    Collect();
    EXPECT_EQ(Only(MeshKind::Capsule)->color, model->color);

    hat->SetActive(true);
    Collect();
    // The head's middle is at y = 0.9 and the head is 0.3 high, so the piece's position of 0.5
    // lands at 0.9 + 0.5 * 0.3 = 1.05.
    const MeshInstance* brim = Only(MeshKind::Box);
    ASSERT_TRUE(brim);
    // Half a head above the head's middle, as wide as the head: measured in the head's sizes.
    EXPECT_NEAR(brim->model[3].y, 1.05f, 1e-5f);
    // The length of column 0 is the scale along x: the piece's 1 times the head's 0.3.
    EXPECT_NEAR(glm::length(Vector3(brim->model[0])), 0.3f, 1e-5f);

    puppet->SetActive(false);
    Collect();
    EXPECT_EQ(list.instanceCount(), 0u);
    EXPECT_TRUE(list.shadows().empty());
    // Shown again first, or the empty list below would prove nothing about the missing figure.
    puppet->SetActive(true);
    model->figure = nullptr;
    Collect();
    EXPECT_EQ(list.instanceCount(), 0u) << "nothing to draw without a description";
}

// Three renderers share one object, and only the first has both a known mesh and an enabled
// component. A single instance therefore shows that the other two were passed over without
// stopping the collection.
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
    // An ASSERT, since the next line takes the first bucket and its first instance.
    ASSERT_EQ(list.instanceCount(), 1u);
    const glm::mat4x3& m = list.buckets()[0].instances[0].model;
    // The offset turns with the object: +z of a door turned 90 degrees is world +x.
    EXPECT_NEAR(m[3].x, 5, 1e-4f);
    // The turn is about y, so the height stays the offset's 1.5. The offset has no x part that
    // could turn into z, so z stays at the door's 60.
    EXPECT_NEAR(m[3].y, 1.5f, 1e-4f);
    EXPECT_NEAR(m[3].z, 60, 1e-4f);
    // Rotation does not change a column's length, so this is still the panel's width.
    EXPECT_NEAR(glm::length(Vector3(m[0])), 8, 1e-4f);
}

TEST_F(SceneCollectorTest, LabelsWithTextAndBurstsWhileAlive) {
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<TextMesh>();
    GameObject::Create("Empty")->AddComponent<TextMesh>();
    text->text = "x3";
    text->characterSize = 2;

    GameObject* fx = GameObject::Create("Fx");
    // Switched off before the burst is added, so that its start time comes from being shown and
    // not from being created.
    fx->SetActive(false);
    auto* burst = fx->AddComponent<EffectBurst>();
    burst->count = 5;
    burst->lifetime = 1;
    // The expected 0.5 seconds after 30 frames means a frame of 1/60 second.
    engine.RunFrames(30);
    fx->SetActive(true); // plays from now
    // Read back once and used as the base for the times below, which keeps them independent of
    // rounding in the frame clock.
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
    // The burst still loops here, so looping must not fill in the time before the start.
    Collect(shown - 0.1);
    EXPECT_TRUE(list.particles().empty()) << "nothing before it was shown";
}

} // namespace
