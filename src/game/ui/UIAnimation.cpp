/*
 * Plays its curves as routines: each frame adds the frame's time, evaluates the curve and writes
 * the result to the object. Enabling starts the show routine if `enable` is set; the hide routine
 * ends by deactivating the object. Awake records the local position that local moves are added to.
 */
#include "ui/UIAnimation.h"

#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Image.h"

using namespace platform;

namespace {
// A looping or ping-pong show runs for this many seconds of frame time, then stops where it is.
constexpr float kEndlessSeconds = 999;

WrapMode WrapFor(AnimationMoveType type) {
    switch (type) {
    case AnimationMoveType::PingPong:
        return WrapMode::PingPong;
    case AnimationMoveType::Loop:
        return WrapMode::Loop;
    case AnimationMoveType::Clamp:
        break;
    }
    return WrapMode::Clamp;
}
} // namespace

void UIAnimation::Awake() {
    localInitialV3 = transform()->localPosition();
}

void UIAnimation::OnEnable() {
    if (!enable) return;
    animationCurveShow.postWrapMode = WrapFor(animationMoveType);
    ShowUIAnimaition();
}

void UIAnimation::ShowUIAnimaition() {
    StartRoutine(ShowRoutine());
}

void UIAnimation::ShowAnimation() {
    // A delayed start may arrive after the object was hidden; it is then dropped.
    if (gameObject()->activeInHierarchy()) StartRoutine(ShowRoutine());
}

void UIAnimation::HideUI() {
    StartRoutine(HideRoutine());
}

void UIAnimation::SetAnimationCurve(AnimationCurve curve, bool play) {
    animationCurveShow = std::move(curve);
    if (play) ShowAnimation();
}

void UIAnimation::SetAnimationCurve(AnimationCurve curve, AnimationType type, Vector3 initial, Vector3 target,
                                    bool play, float delaySeconds) {
    animationCurveShow = std::move(curve);
    animationType = type;
    initialV3 = initial;
    targetV3 = target;
    if (play) Invoke(&UIAnimation::ShowAnimation, delaySeconds, "ShowAnimation");
}

void UIAnimation::Apply(float a) {
    const Vector3 i = initialV3, t = targetV3;
    Transform& node = *transform();
    switch (animationType) {
    case AnimationType::Position:
        node.SetPosition(i + (t - i) * a);
        break;
    case AnimationType::LocalPositon: {
        // Overshoot above 1 passes through; undershoot below 0 is clamped.
        Vector3 p = localInitialV3 + Lerp(i, t, a);
        // With i = 0, t = 100 and a = 1.2, Lerp stops at 100 and this adds the other 20.
        if (a > 1) p += (t - i) * (a - 1);
        node.SetLocalPosition(p);
        break;
    }
    case AnimationType::LocalScale:
        node.SetLocalScale(i + (t - i) * a);
        break;
    case AnimationType::Rotation:
        node.SetEulerAngles(i + (t - i) * a);
        break;
    case AnimationType::Alpha:
        if (Image* image = GetComponent<Image>()) image->color.a = Lerp(initialAlpha, targetAlpha, a);
        break;
    }
}

Routine UIAnimation::ShowRoutine() {
    // A curve with fewer than two keys describes no motion, so the property is left untouched.
    if (animationCurveShow.length() < 2) co_return;
    const float aim = animationMoveType == AnimationMoveType::Clamp ? animationCurveShow.keys().back().time
                                                                    : kEndlessSeconds;
    for (float time = 0; time < aim;) {
        // Time advances before the curve is read, so the last step lands on or past the end: with
        // a last key at 0.5 and frames of 0.2, the reads are at 0.2, 0.4 and 0.6.
        time += Time::deltaTime();
        Apply(animationCurveShow.Evaluate(time));
        co_await NextFrame{};
    }
    co_await NextFrame{};
}

Routine UIAnimation::HideRoutine() {
    // With no hide keys the loop is skipped and the object disappears after one frame, unscaled.
    const float aim = animationCurveHide.length() > 0 ? animationCurveHide.keys().back().time : 0;
    for (float time = 0; time < aim;) {
        time += Time::deltaTime();
        transform()->SetLocalScale(Vec3::one * animationCurveHide.Evaluate(time));
        co_await NextFrame{};
    }
    co_await NextFrame{};
    gameObject()->SetActive(false);
}
