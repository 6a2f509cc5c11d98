// Draws a BloodValueShow (the in-play boss bar) with widgets: the bar image's fill follows the
// bar's fill amount and the label copies the hit-point text that the bar writes into its 3D label
// (kept on a hidden object, so that the scene renderer never shows it).
#pragma once

#include "platform/object/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class BloodValueShow;

class BloodBar : public platform::Component {
public:
    platform::Ref<BloodValueShow> source;
    platform::Ref<platform::Image> bar;
    platform::Ref<platform::Text> value;

    void LateUpdate() override;
};
