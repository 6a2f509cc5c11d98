// Animates one property of its interface object along a keyframed curve when the object is shown
// (position, local position, scale, rotation or the image's alpha), once or endlessly, and shrinks
// it along a second curve before hiding it on request. Configured in the layout.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/util/Math.h"
#include "platform/widgets/AnimationCurve.h"

#include <cstdint>

enum class AnimationType : int32_t {
    Position = 0,
    LocalPositon = 1,
    LocalScale = 2,
    Rotation = 3,
    Alpha = 4
};
enum class AnimationMoveType : int32_t { Clamp = 0, PingPong = 1, Loop = 2 };

class UIAnimation : public platform::Component {
public:
    platform::AnimationCurve animationCurveShow; // its value is the interpolation factor
    platform::AnimationCurve animationCurveHide; // its value is the scale
    AnimationType animationType = AnimationType::Position;
    AnimationMoveType animationMoveType = AnimationMoveType::Clamp;
    platform::Vector3 initialV3{0, 0, 0};
    platform::Vector3 targetV3{0, 0, 0};
    platform::Vector3 localInitialV3{0, 0, 0};
    float initialAlpha = 0;
    float targetAlpha = 0;
    bool enable = true;
    bool delay = false;  // kept from the layout; not read
    float delayTime = 0; // kept from the layout; not read

    void Awake() override;
    void OnEnable() override;

    void ShowUIAnimaition();
    void ShowAnimation();
    void HideUI();
    void SetAnimationCurve(platform::AnimationCurve curve, bool play);
    void SetAnimationCurve(platform::AnimationCurve curve, AnimationType type, platform::Vector3 initial,
                           platform::Vector3 target, bool play, float delaySeconds);
    // Sets the property for a curve value.
    void Apply(float a);

private:
    platform::Routine ShowRoutine();
    platform::Routine HideRoutine();
};
