#include "platform/render/Camera.h"

#include "platform/object/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

ViewCamera ViewCamera::Make(const Vector3& position, const Quaternion& rotation, const Camera& lens,
                            float aspect) {
    ViewCamera c;
    c.position = position;
    c.rotation = rotation;
    const Matrix4 world = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    // The engine's camera looks down its +z; GL's looks down -z. Flipping z turns the left-handed
    // world into GL's right-handed eye space without mirroring the picture.
    c.view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
    c.projection =
        glm::perspective(glm::radians(lens.fieldOfView), aspect, lens.nearClipPlane, lens.farClipPlane);
    // A shift of the whole picture in clip space: the picture spans 2 there, and clip w is the depth.
    c.projection[2][0] += 2 * lens.lensShift.x;
    c.projection[2][1] += 2 * lens.lensShift.y;
    c.viewProjection = c.projection * c.view;
    c.background = lens.backgroundColor;
    c.fog = lens.fogColor.a > 0 ? lens.fogColor : lens.backgroundColor;
    c.farPlane = lens.farClipPlane;
    return c;
}

ViewCamera ViewCamera::FromScene(float aspect) {
    static const Camera kDefaultLens;
    GameObject* object = GameObject::FindWithTag("MainCamera");
    if (!object) return Make({0, 10, -10}, Euler(30, 0, 0), kDefaultLens, aspect);
    const Camera* lens = object->GetComponent<Camera>();
    return Make(object->transform()->position(), object->transform()->rotation(), lens ? *lens : kDefaultLens,
                aspect);
}

Vector3 ViewCamera::WorldToScreen(const Vector3& world, int width, int height) const {
    const Vector4 clip = viewProjection * Vector4(world, 1);
    const Vector4 eye = view * Vector4(world, 1);
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w * 0.5f + 0.5f) * static_cast<float>(width),
            (clip.y / w * 0.5f + 0.5f) * static_cast<float>(height), -eye.z};
}

} // namespace platform
