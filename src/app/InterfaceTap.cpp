#include "app/InterfaceTap.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/widgets/RectTransform.h"

using namespace platform;

namespace {
constexpr int kTapFinger = 7; // apart from the steering finger 0
}

void TapAt(Engine& engine, const RectTransform& control) {
    const auto corners = control.WorldCorners();
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    Input::state().touches = {{kTapFinger, centre, {0, 0}, TouchPhase::Began}};
    engine.Step(engine.options().frameTime);
    Input::state().touches = {{kTapFinger, centre, {0, 0}, TouchPhase::Ended}};
    engine.Step(engine.options().frameTime);
    Input::state().touches.clear();
}

bool TapControl(Engine& engine, std::string_view path) {
    GameObject* object = GameObject::Find(path);
    RectTransform* control = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!control) return false;
    TapAt(engine, *control);
    return true;
}
