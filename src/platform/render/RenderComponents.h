// Registers the renderer's components (Camera, MeshRenderer, CharacterModel, EffectBurst) for
// templates and scenes.
#pragma once

namespace platform {
void RegisterRenderComponents();
}
