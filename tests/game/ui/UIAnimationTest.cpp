// The interface animation component: overshoot above one, a clamp below zero, the image's colour
// kept while its alpha animates, a curve of one key that does nothing, and an endless animation that
// stops after 999 seconds.
#include "ui/UIAnimation.h"
#include "game/ui/UIFixture.h"

#include "platform/object/GameObject.h"
#include "platform/widgets/AnimationCurve.h"
#include "platform/widgets/Image.h"

#include <utility>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

TEST_F(InterfaceTest, UIAnimationOvershootsAboveOneClampsBelowZeroAndKeepsTheImageColour) {
    GameObject* node = GameObject::Create("Animated");
    node->transform()->SetLocalPosition({100, 0, 0});
    auto* image = node->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    auto* anim = node->AddComponent<UIAnimation>();
    anim->enable = false;
    anim->initialV3 = {0, 0, 0};
    anim->targetV3 = {10, 0, 0};
    anim->animationType = AnimationType::LocalPositon;
    // The vectors are offsets from the starting place at x = 100: 1.2 gives 100 + 12 = 112, while
    // -0.2 would give 98 but is held at 100.
    const std::pair<float, float> peaks[] = {{1.2f, 112}, {-0.2f, 100}, {0.5f, 105}};
    for (auto [a, x] : peaks) {
        anim->Apply(a);
        EXPECT_FLOAT_EQ(node->transform()->localPosition().x, x) << a;
    }
    anim->animationType = AnimationType::Alpha;
    anim->initialAlpha = 0.2f;
    anim->targetAlpha = 0.8f;
    // Passing true starts the animation without a call to ShowAnimation; the second test passes
    // false and makes that call itself.
    anim->SetAnimationCurve(AnimationCurve::Linear({{0, 0}, {1, 1}}), true);
    // Halfway along the curve alpha is 0.2 + 0.6 * 0.5 = 0.5. One frame changes it by 0.01, so the
    // tolerance allows two frames of drift.
    Seconds(0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_EQ(image->color.r, 0.2f);
    Seconds(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);

    anim->SetAnimationCurve(AnimationCurve({{0, 0, 0, 0}}), true);
    // 0.3 is neither end of the range, so a write of the initial or the target alpha would show.
    image->color.a = 0.3f;
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 0.3f) << "a curve with one key does nothing";
}

TEST_F(InterfaceTest, EndlessUIAnimationStopsAfter999Seconds) {
    GameObject* node = GameObject::Create("Swing");
    auto* anim = node->AddComponent<UIAnimation>();
    anim->enable = false;
    anim->animationMoveType = AnimationMoveType::Loop;
    anim->animationType = AnimationType::LocalScale;
    anim->initialV3 = {1, 1, 1};
    anim->targetV3 = {2, 2, 2};
    anim->SetAnimationCurve(AnimationCurve::Linear({{0, 0}, {0.7f, 1}}), false);
    anim->animationCurveShow.postWrapMode = WrapMode::Loop;
    anim->ShowAnimation();
    // 3100 steps of a third of a second make about 1033 s, past the limit of 999.
    for (int i = 0; i < 3100; ++i)
        engine.Step(1.0f / 3); // the clock's largest frame
    const Vector3 stopped = node->transform()->localScale();
    // A swing still running would move on by a seventh of its 0.7 s cycle here, so an equal scale
    // proves that it stopped.
    engine.Step(0.1f);
    EXPECT_EQ(node->transform()->localScale(), stopped);
}

} // namespace
