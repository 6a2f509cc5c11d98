/*
 * Registers TextMesh under its own name and binds three field names to its members for templates
 * and scenes.
 */
#include "platform/scene/SceneComponents.h"

#include "platform/render/TextMesh.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterSceneComponents() {
    ComponentRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color);
}

} // namespace platform
