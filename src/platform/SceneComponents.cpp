/*
 * Registers TextMesh with ComponentRegistry, binding the names of its text, size and color fields
 * to the members they set.
 */
#include "platform/SceneComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/TextMesh.h"

namespace platform {

void RegisterSceneComponents() {
    ComponentRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color);
}

} // namespace platform
