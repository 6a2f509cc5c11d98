// Registers the engine's own scene components (labels, and later meshes and lights) for templates
// and scenes.
#pragma once

namespace platform {
void RegisterSceneComponents();
}
