// The interface's side of input, one per scene (on the object "EventSystem"): each frame it reads
// this frame's touches and the primary mouse button from Input::state(), presses the button or
// slider under a finger that comes down, drags sliders, and clicks a button when the finger is
// lifted over the same button it pressed. A cancelled touch clicks nothing. It also answers the
// engine's "is the pointer over the interface" question while it is enabled.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/util/Math.h"
#include "platform/widgets/events/Raycast.h"

#include <vector>

namespace platform {

class InputModule : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(int pointer, Vector2 position);
    void Drag(int pointer, Vector2 position);
    void Release(int pointer, Vector2 position, bool click);

    static constexpr int kMouse = -1;
    struct PointerDown {
        int pointer;
        Ref<GameObject> control; // empty when the press met no control
    };
    PointerDown* Find(int pointer);
    // The pointers down, in a kept vector: a press allocates nothing once it has grown.
    std::vector<PointerDown> pressed_;
    InterfaceHitCache pointerOver_;
};

} // namespace platform
