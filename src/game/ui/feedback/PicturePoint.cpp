/*
 * Projects a world point through the scene's camera, obtained for the current screen shape on each
 * call.
 */
#include "ui/feedback/PicturePoint.h"

#include "platform/device/Input.h"
#include "platform/render/Camera.h"

#include <algorithm>

using namespace platform;

Vector3 PicturePoint(const Vector3& world) {
    // A height of at least 1 keeps the aspect from dividing by zero.
    const int width = Screen::width(), height = std::max(1, Screen::height());
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    return ViewCamera::FromScene(aspect).WorldToScreen(world, width, height);
}
