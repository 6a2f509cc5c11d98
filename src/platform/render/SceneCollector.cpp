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

// The walk waits on memory more than it computes: objects, their lists and their components lie
// all over the heap, and each is found from the one before, so a crowd's walk waited on them one by
// one. Instead it asks for them ahead, in steps a sibling apart: the object, then the lists it holds
// (components, children), then what those lists point at, then the same for its children and so
// on. Each step reads only what the step before asked for, a sibling earlier, so no step waits, and
// the misses of the objects ahead overlap the drawing of the one at hand.
constexpr size_t kPrefetchSteps = 5;
constexpr size_t kPrefetchedList = 16; // siblings
constexpr size_t kLine = 64;

void PrefetchObject(const GameObject& object) {
    const auto* bytes = reinterpret_cast<const char*>(&object);
    for (size_t at = 0; at < sizeof(GameObject); at += kLine)
        __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + sizeof(GameObject) - 1);
}

void PrefetchStep(const GameObject& object, size_t step) {
    if (step == 0) return PrefetchObject(object);
    if (!object.activeInHierarchy()) return;
    if (step == 1) {
        __builtin_prefetch(object.components().data());
        __builtin_prefetch(object.children().data());
    } else if (step == 2) {
        // A component's first two lines: what draws holds its data past the first.
        for (const auto& owned : object.components()) {
            __builtin_prefetch(owned.get());
            __builtin_prefetch(reinterpret_cast<const char*>(owned.get()) + kLine);
        }
        for (const auto& child : object.children())
            PrefetchObject(*child);
    } else {
        for (const auto& child : object.children())
            PrefetchStep(*child, step - 2);
    }
}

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
        VisitAll(object.children());
    }

    // Visits each object in turn; in a long list (a crowd, a level's roots), asking for the ones
    // after it ahead. The steps reach the grandchildren of each, and a short list is reached so.
    void VisitAll(const std::vector<std::unique_ptr<GameObject>>& objects) {
        if (objects.size() < kPrefetchedList) {
            for (const auto& object : objects)
                Visit(*object);
            return;
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            for (size_t ahead = 1; ahead <= kPrefetchSteps && i + ahead < objects.size(); ++ahead)
                PrefetchStep(*objects[i + ahead], kPrefetchSteps - ahead);
            Visit(*objects[i]);
        }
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
        if (scene) visitor.VisitAll(scene->roots);
}

void SceneCollector::CollectCurrent(DrawList& out) {
    Engine& engine = Engine::Current();
    Collect({&engine.persistentScene(), &engine.activeScene()}, Time::state().frameTime, out);
}

} // namespace platform
