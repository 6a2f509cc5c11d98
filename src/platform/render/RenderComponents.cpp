/*
 * Ties four component types to the names that templates and scenes call them by, and their public
 * members to field names, so that data can set them. It all happens in one call, which has to come
 * before data naming these components is read. The strings stand apart from the C++ names:
 * renaming a member leaves data files valid, renaming a string does not.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/EffectBurst.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/figure/CharacterModel.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
    // The mesh stays text here and is looked up at each collection, where an unknown name draws
    // nothing.
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Field("offset", &MeshRenderer::offset)
        .Field("size", &MeshRenderer::size)
        .Field("rotation", &MeshRenderer::rotation)
        .Field("castShadow", &MeshRenderer::castShadow);
    // Reading "figure" also loads its file, so a broken figure fails the field.
    ComponentRegistry::Register<CharacterModel>("CharacterModel")
        .Field("figure", &CharacterModel::figure)
        .Field("useLayerColor", &CharacterModel::useLayerColor)
        .Field("color", &CharacterModel::color)
        .Field("attachments", &CharacterModel::attachments);
    ComponentRegistry::Register<EffectBurst>("EffectBurst")
        .Field("count", &EffectBurst::count)
        .Field("lifetime", &EffectBurst::lifetime)
        .Field("speed", &EffectBurst::speed)
        .Field("upward", &EffectBurst::upward)
        .Field("gravity", &EffectBurst::gravity)
        .Field("size", &EffectBurst::size)
        .Field("endSize", &EffectBurst::endSize)
        .Field("colors", &EffectBurst::colors)
        .Field("loop", &EffectBurst::loop);
}

} // namespace platform
