/*
 * Shows an on/off state through sprites and the knob's position. Init places everything at once,
 * for loading; Toggle flips the state and slides the knob over half a second.
 */
#include "ui/panels/Switch.h"

#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "services/AudioManager.h"

using namespace platform;

namespace {
constexpr float kKnobX = 53;
constexpr float kSlideSeconds = 0.5f;
} // namespace

void Switch::Awake() {
    img = GetComponent<Image>();
}

void Switch::Init(bool isOn) {
    IsOn = isOn;
    if (img) img->sprite = isOn ? spOnBg : spOffBg;
    // Without a knob, the state and background have still changed.
    if (!btnIcon) return;
    btnIcon->sprite = isOn ? spOnIcon : spOffIcon;
    btnIcon->transform()->SetLocalPosition({isOn ? -kKnobX : kKnobX, -3, 0});
}

void Switch::Toggle() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    IsOn = !IsOn;
    if (img) img->sprite = IsOn ? spOnBg : spOffBg;
    // Sprites change at once; only the knob's move takes time.
    if (!btnIcon) return;
    btnIcon->sprite = IsOn ? spOnIcon : spOffIcon;
    Tweens::LocalMove(btnIcon->transform(), {IsOn ? -kKnobX : kKnobX, -4, 0}, kSlideSeconds);
}
