// A canvas on a headless engine with an event system, widgets placed on it by their anchors, and
// touches injected a frame at a time. ClickCounter is bound by name like any layout's control.
#pragma once

#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/widgets/events/InputModule.h"
#include "platform/widgets/events/Operation.h"
#include "support/EngineFixture.h"

#include <string>

namespace widgets_test {

// Counts its clicks.
class ClickCounter : public platform::Component {
public:
    int clicks = 0;
    int last = 0;
    void Count() { ++clicks; }
    void CountBy(int n) { last = n; }
};

class WidgetTest : public testing_support::EngineTest {
protected:
    WidgetTest() {
        platform::RegisterWidgetComponents();
        platform::ComponentRegistry::Register<ClickCounter>("ClickCounter")
            .Method("Count", &ClickCounter::Count);
        platform::RegisterOperation<ClickCounter>("CountBy", &ClickCounter::CountBy);
        platform::GameObject::Create("EventSystem")->AddComponent<platform::InputModule>();
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
    }
    // A widget under `parent` (the canvas by default) placed by its anchors.
    platform::GameObject* Widget(std::string name, platform::Vector2 size, platform::Vector2 pos,
                                 platform::Vector2 anchor, platform::GameObject* parent = nullptr) {
        platform::GameObject* o =
            platform::GameObject::Create(std::move(name), (parent ? parent : canvas)->transform());
        auto* r = o->AddComponent<platform::RectTransform>();
        r->sizeDelta = size;
        r->anchorMin = r->anchorMax = anchor;
        r->ApplyLayout();
        r->SetAnchoredPosition(pos);
        o->AddComponent<platform::Image>()->raycastTarget = true;
        return o;
    }
    void Touch(platform::Vector2 at, platform::TouchPhase phase) {
        platform::Input::state().touches = {{3, at, {0, 0}, phase}};
        engine.RunFrames(1);
        platform::Input::state().touches.clear();
    }
    void Screen(int w, int h) {
        platform::Input::state().screenWidth = w;
        platform::Input::state().screenHeight = h;
    }
    platform::GameObject* canvas;
};

} // namespace widgets_test
