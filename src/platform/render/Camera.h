// The lens of the scene's main camera (the object tagged "MainCamera"), and the matrices the
// renderer draws with. A camera object without this component gets the defaults, so every scene
// can be drawn. The world is left-handed; only the view matrix here knows that GL is not.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

namespace platform {

class Transform;

class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 400;
    Color backgroundColor{0.55f, 0.8f, 1.0f, 1};
    Color fogColor{0, 0, 0, 0}; // what the distance fades into; transparent: the background
    // Shifts the picture off the camera's axis, in fractions of its width and height: a positive y
    // moves the view up, so that what the camera looks at shows below the centre (0.15: at 65% of
    // the height from the top). The camera's pose is unchanged.
    Vector2 lensShift{0, 0};
};

// The camera of one frame: where it stands and the matrices that map the world to GL clip space.
struct ViewCamera {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Color background{};
    Color fog{};
    float farPlane = 400;

    static ViewCamera Make(const Vector3& position, const Quaternion& rotation, const Camera& lens,
                           float aspect);
    // The main camera of the current engine's scenes, or a default view when there is none.
    static ViewCamera FromScene(float aspect);

    // Pixels with the origin bottom left, as Input reports touches; z is the distance in front of
    // the camera (negative behind it).
    Vector3 WorldToScreen(const Vector3& world, int width, int height) const;
    // How many pixels one unit spans, seen from a distance of one, on a picture `height` pixels tall.
    float PixelsPerUnit(int height) const { return projection[1][1] * static_cast<float>(height) * 0.5f; }
    Vector3 right() const { return rotation * Vec3::right; }
    Vector3 up() const { return rotation * Vec3::up; }
};

} // namespace platform
