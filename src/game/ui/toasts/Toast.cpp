/*
 * Runs a message as one routine: fade in, hold, fade out, then hide the object.
 */
#include "ui/toasts/Toast.h"

#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"

using namespace platform;

void Toast::ShowToast(const std::string& text, float duration) {
    gameObject()->SetActive(true);
    StartRoutine(Show(text, duration));
}

// The text is taken by value because the routine outlives the caller's string.
Routine Toast::Show(std::string text, float duration) {
    const Color remembered = toastText ? toastText->color : Color{};
    if (toastText) toastText->text = std::move(text);
    co_await Fade(true, fadeDuration);
    // The hold starts after the fade-in, so a duration of 1 shows for about 1.4 seconds in all.
    for (float counter = 0; counter < duration;) {
        counter += Time::deltaTime();
        co_await NextFrame{};
    }
    co_await Fade(false, fadeDuration);
    if (toastText) toastText->color = remembered;
    gameObject()->SetActive(false);
}

Routine Toast::Fade(bool fadeIn, float d) {
    const float a = fadeIn ? 0 : 1, b = fadeIn ? 1 : 0;
    // With a duration of 0 the loop is skipped and the alpha stays unchanged.
    for (float counter = 0; counter < d;) {
        counter += Time::deltaTime();
        if (cg) cg->alpha = a + (b - a) * Clamp01(counter / d);
        co_await NextFrame{};
    }
}
