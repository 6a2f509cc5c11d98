// A hit-point bar: the share of hit points left as a fill amount (0 to 1) and, optionally, the hit
// points as a label. Plain data for the renderer, which draws the bar from `fillAmount`. The boss
// carries one over its head; the in-play display owns the other.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/render/TextMesh.h"

#include <string>

class BloodValueShow : public platform::Component {
public:
    float fillAmount = 1;                        // kept within 0 to 1, as an image's fill is
    platform::Ref<platform::TextMesh> bloodtext; // may be absent

    void Start() override;

    void Show();
    void Hide();
    // Writes the hit points and animates the fill toward currentHp / allHp.
    void UpdateBlood(float allHp, float currentHp, bool isShowdecimal);
    void UpdateBlood(float curProgress);

    // The label text: whole numbers rounded up (12.1 gives "13"), or one decimal with an exact half
    // going to the even digit and no trailing zero (2.25 gives "2.2", 7.0 gives "7").
    static std::string BloodText(float currentHp, bool isShowdecimal);

private:
    void SetFill(float value);
    platform::Routine Fill(float target);
};
