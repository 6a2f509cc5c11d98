/*
 * Turns a scene path or a laid-out control into a screen point and plays a two-frame tap there
 * through the shared input state. TapAt steps the engine itself, so a caller's own frame loop
 * moves on by two frames.
 */
#include "app/InterfaceTap.h"

#include "platform/device/Input.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/RectTransform.h"

using namespace platform;

namespace {

constexpr int kTapFinger = 7; // apart from the steering finger 0

RectTransform* Control(std::string_view path) {
    GameObject* object = GameObject::Find(path);
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

Vector2 Centre(const RectTransform& control) {
    const auto corners = control.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace

void TapAt(Engine& engine, const RectTransform& control) {
    const Vector2 centre = Centre(control);
    // Assigning replaces the whole list, so a steering touch held by the caller is dropped for
    // these frames.
    Input::state().touches = {{kTapFinger, centre, {0, 0}, TouchPhase::Began}};
    engine.Step(engine.options().frameTime);
    // The release reuses the point measured before the press, even if the control has moved since.
    Input::state().touches = {{kTapFinger, centre, {0, 0}, TouchPhase::Ended}};
    engine.Step(engine.options().frameTime);
    Input::state().touches.clear();
}

std::optional<Vector2> ControlCentre(std::string_view path) {
    const RectTransform* control = Control(path);
    if (!control) return std::nullopt;
    return Centre(*control);
}

bool TapControl(Engine& engine, std::string_view path) {
    RectTransform* control = Control(path);
    if (!control) return false;
    TapAt(engine, *control);
    return true;
}
