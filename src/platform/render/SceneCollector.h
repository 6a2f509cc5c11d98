// Fills a DrawList from the live scenes: every active object's MeshRenderer, CharacterModel,
// TextMesh and EffectBurst, placed by the world matrices their transforms keep. It keeps what it
// learns between frames (which component types draw) so that a steady frame allocates nothing; one
// per renderer, or per test.
#pragma once

#include "platform/render/DrawList.h"

#include <cstdint>
#include <initializer_list>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

struct Scene;

class SceneCollector {
public:
    // `time` is the game time bursts are played at. The light comes from the object named
    // "Directional Light" (its forward), else a default from above and behind.
    void Collect(std::initializer_list<const Scene*> scenes, double time, DrawList& out);
    // The active and persistent scenes of the current engine.
    void CollectCurrent(DrawList& out);

private:
    class Visitor; // one frame's walk down the scenes
    enum class Drawn : uint8_t { Nothing, Mesh, Character, Label, Burst };
    struct KnownType {
        const std::type_info* type = nullptr; // null: a free slot
        Drawn drawn = Drawn::Nothing;
    };

    // What a component type draws, found once per type and kept in a table hashed by the type's
    // address: comparing type_info by name, or even searching a list of the scene's types, for every
    // component of a crowded scene costs more than drawing it.
    Drawn Kind(const std::type_info& type) {
        for (size_t i = Hash(type);; i = (i + 1) & (kinds_.size() - 1)) {
            if (kinds_[i].type == &type) return kinds_[i].drawn;
            if (!kinds_[i].type) return Learn(type);
        }
    }
    size_t Hash(const std::type_info& type) const {
        return (reinterpret_cast<uintptr_t>(&type) >> 4) & (kinds_.size() - 1);
    }
    Drawn Learn(const std::type_info& type);
    void Place(const KnownType& known);

    std::vector<KnownType> kinds_ = std::vector<KnownType>(64); // a power of two, at most half full
    size_t known_ = 0;
};

} // namespace platform
