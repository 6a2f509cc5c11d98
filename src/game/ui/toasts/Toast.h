// A short message that fades in over the interface, holds and fades out, then hides its object.
// Every ShowToast starts its own routine; the first to finish hides the toast, which ends the rest.
#pragma once

#include "kit/ToastDisplay.h"
#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"

#include <string>

class Toast : public platform::Component, public ToastDisplay {
public:
    float fadeDuration = 0.2f;
    platform::Ref<platform::CanvasGroup> cg;
    platform::Ref<platform::Text> toastText;

    void ShowToast(const std::string& text, float duration) override;

private:
    platform::Routine Show(std::string text, float duration);
    platform::Routine Fade(bool fadeIn, float d);
};
