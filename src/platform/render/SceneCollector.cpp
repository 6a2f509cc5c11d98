#include "platform/render/SceneCollector.h"

#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/EffectBurst.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/figure/CharacterModel.h"

#include <cstdint>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kLightName = "Directional Light";

Matrix4 LocalMatrix(const Transform& t) {
    return TRS(t.localPosition(), t.localRotation(), t.localScale());
}

enum class Drawn : uint8_t { Nothing, Mesh, Character, Label, Burst };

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
            switch (Kind(typeid(c))) {
            case Drawn::Mesh:
                if (c.enabled()) Mesh(static_cast<const MeshRenderer&>(c), world);
                break;
            case Drawn::Character:
                if (c.enabled()) static_cast<const CharacterModel&>(c).Draw(world, out_);
                break;
            case Drawn::Label:
                Label(static_cast<const TextMesh&>(c), world);
                break;
            case Drawn::Burst:
                Burst(static_cast<const EffectBurst&>(c), world);
                break;
            case Drawn::Nothing:
                break;
            }
        }
        for (const auto& child : object.children())
            Visit(*child, world);
    }

private:
    // What a component type draws, found once per type and frame: comparing type_info by name for
    // every component of a crowded scene costs more than drawing it.
    Drawn Kind(const std::type_info& type) {
        for (const auto& [seen, drawn] : kinds_)
            if (seen == &type) return drawn;
        const Drawn drawn = type == typeid(MeshRenderer)     ? Drawn::Mesh
                            : type == typeid(CharacterModel) ? Drawn::Character
                            : type == typeid(TextMesh)       ? Drawn::Label
                            : type == typeid(EffectBurst)    ? Drawn::Burst
                                                             : Drawn::Nothing;
        kinds_.emplace_back(&type, drawn);
        return drawn;
    }

    void Mesh(const MeshRenderer& r, const Matrix4& world) {
        const std::optional<MeshKind> kind = MeshKindNamed(r.mesh);
        if (!kind) return; // the template check reports unknown mesh names
        const Matrix4 model = world * TRS(r.offset, Euler(r.rotation), r.size);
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
        if (burst.enabled()) burst.Draw(time_, world, out_);
    }

    double time_;
    DrawList& out_;
    std::vector<std::pair<const std::type_info*, Drawn>> kinds_;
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
