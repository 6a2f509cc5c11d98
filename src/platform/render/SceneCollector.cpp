#include "platform/render/SceneCollector.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/render/CharacterModel.h"
#include "platform/render/EffectBurst.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <typeinfo>

namespace platform {

namespace {

constexpr std::string_view kLightName = "Directional Light";

Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1), t.localScale());
}

class Collector {
public:
    Collector(double time, DrawList& out) : time_(time), out_(out) {}

    void Visit(const GameObject& object, const Matrix4& parentWorld) {
        if (!object.activeInHierarchy()) return;
        const Matrix4 world = parentWorld * LocalMatrix(*object.transform());
        if (object.name() == kLightName)
            out_.lightDirection = glm::normalize(Vector3(world * Vector4(0, 0, 1, 0)));
        for (const auto& owned : object.components()) {
            const Component& c = *owned;
            const std::type_info& type = typeid(c);
            if (type == typeid(MeshRenderer)) {
                if (c.enabled()) Mesh(static_cast<const MeshRenderer&>(c), world);
            } else if (type == typeid(CharacterModel)) {
                if (c.enabled()) static_cast<const CharacterModel&>(c).Draw(world, out_);
            } else if (type == typeid(TextMesh)) {
                Label(static_cast<const TextMesh&>(c), world);
            } else if (type == typeid(EffectBurst)) {
                Burst(static_cast<const EffectBurst&>(c), world);
            }
        }
        for (const auto& child : object.children())
            Visit(*child, world);
    }

private:
    void Mesh(const MeshRenderer& r, const Matrix4& world) {
        const std::optional<MeshKind> kind = MeshKindNamed(r.mesh);
        if (!kind) return; // the template check reports unknown mesh names
        const Matrix4 model = world * glm::translate(Matrix4(1), r.offset) *
                              glm::mat4_cast(Euler(r.rotation)) * glm::scale(Matrix4(1), r.size);
        if (r.texture.empty())
            out_.Add(*kind, model, r.color);
        else
            out_.AddTextured(*kind, r.texture, model, r.color);
        if (r.castShadow) {
            const Vector3 centre(model[3]);
            out_.AddShadow({centre.x, Vector3(world[3]).y, centre.z}, 0.5f * glm::length(Vector3(model[0])));
        }
    }

    void Label(const TextMesh& t, const Matrix4& world) {
        if (t.text.empty() || !t.enabled()) return;
        out_.AddLabel({world, t.characterSize, t.color, t.text});
    }

    void Burst(const EffectBurst& burst, const Matrix4& world) {
        if (!burst.enabled()) return;
        const Vector3 origin(world[3]);
        const float scale = glm::length(Vector3(world[0]));
        burst.Particles(time_, [&](const EffectBurst::Particle& p) {
            out_.AddParticle({origin + p.position * scale, p.size * scale, p.color});
        });
    }

    double time_;
    DrawList& out_;
};

} // namespace

void CollectScenes(std::initializer_list<const Scene*> scenes, double time, DrawList& out) {
    out.Clear();
    Collector collector(time, out);
    for (const Scene* scene : scenes)
        if (scene)
            for (const auto& root : scene->roots)
                collector.Visit(*root, Matrix4(1));
}

void CollectCurrentScenes(DrawList& out) {
    Engine& engine = Engine::Current();
    CollectScenes({&engine.persistentScene(), &engine.activeScene()}, Time::state().frameTime, out);
}

} // namespace platform
