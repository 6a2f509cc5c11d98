#include "platform/scene/SceneComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/render/TextMesh.h"

namespace platform {

void RegisterSceneComponents() {
    ComponentRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color);
}

} // namespace platform
