// Fills a DrawList from the live scenes: every active object's MeshRenderer, CharacterModel,
// TextMesh and EffectBurst, with world matrices built once per object on the way down the tree.
#pragma once

#include "platform/render/DrawList.h"

#include <initializer_list>

namespace platform {

struct Scene;

// `time` is the game time bursts are played at. The light comes from the object named
// "Directional Light" (its forward), else a default from above and behind.
void CollectScenes(std::initializer_list<const Scene*> scenes, double time, DrawList& out);
// The active and persistent scenes of the current engine.
void CollectCurrentScenes(DrawList& out);

} // namespace platform
