// An on/off switch: background and knob sprites for each state; the knob sits left when on and
// right when off, and slides there when toggled.
#pragma once

#include "platform/object/Component.h"
#include "platform/widgets/Image.h"

#include <string>

class Switch : public platform::Component {
public:
    std::string spOnBg, spOffBg, spOnIcon, spOffIcon;
    platform::Ref<platform::Image> btnIcon; // the knob
    bool IsOn = true;
    platform::Ref<platform::Image> img; // the background: the switch's own image

    void Awake() override;
    void Init(bool isOn);
    void Toggle();
};
