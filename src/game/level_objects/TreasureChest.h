// The reward chest of a won level: invisible (scale zero) until the level controller's victory
// show calls Show, then it pops up, opens and bursts coins, which the in-play display flies to the
// balance. Lives with its level layout.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class TreasureChest : public platform::Component {
public:
    platform::Ref<platform::GameObject> coinFx;
    // The opening animation; switched off in the layout until the chest opens.
    platform::Ref<platform::Animator> m_animator;

    void Awake() override;
    void Start() override;

    void Show();

private:
    platform::Routine Open();
};
