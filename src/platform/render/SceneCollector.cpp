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

} // namespace

class SceneCollector::Visitor {
public:
    Visitor(SceneCollector& collector, double time, DrawList& out)
        : collector_(collector), time_(time), out_(out) {}

    // World matrices come from the transforms, which keep them until something moves: a still
    // object costs nothing to place, one read earlier in the frame is not worked out again, and an
    // object that draws nothing (a holder, an item slot) is not placed at all.
    void Visit(const GameObject& object) {
        if (!object.activeInHierarchy()) return;
        const Transform& placed = *object.transform();
        if (object.name() == kLightName)
            out_.lightDirection = glm::normalize(Vector3(placed.localToWorldMatrix() * Vector4(0, 0, 1, 0)));
        for (const auto& owned : object.components()) {
            const Component& c = *owned;
            switch (collector_.Kind(typeid(c))) {
            case Drawn::Mesh:
                if (c.enabled()) Mesh(static_cast<const MeshRenderer&>(c), placed.localToWorldMatrix());
                break;
            case Drawn::Character:
                if (c.enabled())
                    static_cast<const CharacterModel&>(c).Draw(placed.localToWorldMatrix(), out_);
                break;
            case Drawn::Label:
                Label(static_cast<const TextMesh&>(c), placed.localToWorldMatrix());
                break;
            case Drawn::Burst:
                if (c.enabled())
                    static_cast<const EffectBurst&>(c).Draw(time_, placed.localToWorldMatrix(), out_);
                break;
            case Drawn::Nothing:
                break;
            }
        }
        for (const auto& child : object.children())
            Visit(*child);
    }

private:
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

    SceneCollector& collector_;
    double time_;
    DrawList& out_;
};

SceneCollector::Drawn SceneCollector::Learn(const std::type_info& type) {
    if (2 * (known_ + 1) > kinds_.size()) {
        std::vector<KnownType> known = std::move(kinds_);
        kinds_.assign(2 * known.size(), {});
        for (const KnownType& k : known)
            if (k.type) Place(k);
    }
    const Drawn drawn = type == typeid(MeshRenderer)     ? Drawn::Mesh
                        : type == typeid(CharacterModel) ? Drawn::Character
                        : type == typeid(TextMesh)       ? Drawn::Label
                        : type == typeid(EffectBurst)    ? Drawn::Burst
                                                         : Drawn::Nothing;
    Place({&type, drawn});
    ++known_;
    return drawn;
}

void SceneCollector::Place(const KnownType& known) {
    size_t i = Hash(*known.type);
    while (kinds_[i].type)
        i = (i + 1) & (kinds_.size() - 1);
    kinds_[i] = known;
}

void SceneCollector::Collect(std::initializer_list<const Scene*> scenes, double time, DrawList& out) {
    out.Clear();
    Visitor visitor(*this, time, out);
    for (const Scene* scene : scenes)
        if (scene)
            for (const auto& root : scene->roots)
                visitor.Visit(*root);
}

void SceneCollector::CollectCurrent(DrawList& out) {
    Engine& engine = Engine::Current();
    Collect({&engine.persistentScene(), &engine.activeScene()}, Time::state().frameTime, out);
}

} // namespace platform
