// Shows the crowd's speed-pad trail while the pad's speed-up lasts; the speed-up itself is the
// crowd's. Lives on the player's crowd node beside its PlayerGroupControl.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class PlayerGroupControl;

class SpeedPadTrail : public platform::Component {
public:
    platform::Ref<platform::GameObject> trail; // hidden in the layout

    void Awake() override;
    void LateUpdate() override;

private:
    platform::Ref<PlayerGroupControl> crowd_;
};
