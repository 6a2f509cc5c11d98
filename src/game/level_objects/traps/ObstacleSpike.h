// A row of spikes. Automatic rows sink and rise by themselves, two spikes at a time in a ripple;
// the others wait for their trap button. The spikes' tips carry the "Trap" volumes.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <vector>

class ObstacleSpike : public platform::Component {
public:
    bool isAuto = false;
    std::vector<platform::Ref<platform::Animator>> spikes; // found before the first frame

    void Start() override;

    void TrapButtonOnClick();
    // Forever: the target sinks to downPos, waits there, and rises back to upPos (a 4 s cycle).
    void SpikeAnimation(platform::Transform* target, platform::Vector3 downPos, platform::Vector3 upPos);

private:
    platform::Routine Ripple();
};
