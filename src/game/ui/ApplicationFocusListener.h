// Runs the offline-earnings check when the application comes back into focus. One survives every
// scene load (the copy a reloaded scene brings removes itself); its object carries the tag
// "ApplicationFocusListener".
#pragma once

#include "platform/object/Component.h"

class ApplicationFocusListener : public platform::Component {
public:
    bool isFocus = false;

    void Awake() override;
    // The event's direction is not consulted: events alternate, so every second one is a return.
    void OnApplicationFocus(bool focused) override;
};
