#include "characters/boss/BloodValueShow.h"

#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/util/Math.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
constexpr float kFillSeconds = 0.3f; // real time: the fight's slow motion does not slow the bar
// Beyond this a bar has no meaningful digits left; it also keeps the conversion to an integer defined.
constexpr double kLargestShown = 1e15;

long long ToWhole(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<long long>(std::clamp(value, -kLargestShown, kLargestShown));
}
} // namespace

void BloodValueShow::Start() {
    SetFill(1);
}

void BloodValueShow::Show() {
    gameObject()->SetActive(true);
}

void BloodValueShow::Hide() {
    gameObject()->SetActive(false);
}

std::string BloodValueShow::BloodText(float currentHp, bool isShowdecimal) {
    const double hp = currentHp;
    if (!isShowdecimal) return std::to_string(ToWhole(std::ceil(hp)));
    // Tenths of the exact float value; nearbyint rounds an exact half to even. A float times ten is
    // exact in a double, so no rounding happens before that.
    const long long tenths = ToWhole(std::nearbyint(hp * 10));
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text;
}

void BloodValueShow::UpdateBlood(float allHp, float currentHp, bool isShowdecimal) {
    if (bloodtext) bloodtext->text = BloodText(currentHp, isShowdecimal);
    // A boss configured with no hit points shows an empty bar rather than dividing by zero.
    UpdateBlood(allHp > 0 ? currentHp / allHp : 0);
}

void BloodValueShow::UpdateBlood(float curProgress) {
    // A hidden bar has nothing to animate: it shows the value when it is next shown.
    if (!gameObject()->activeInHierarchy()) {
        SetFill(curProgress);
        return;
    }
    StartRoutine(Fill(curProgress));
}

void BloodValueShow::SetFill(float value) {
    fillAmount = Clamp01(value);
}

Routine BloodValueShow::Fill(float target) {
    const float start = fillAmount;
    float timer = 0;
    while (timer < kFillSeconds) {
        timer += Time::unscaledDeltaTime();
        SetFill(start + (target - start) * timer / kFillSeconds);
        co_await EndOfFrame{};
    }
    SetFill(target);
}
