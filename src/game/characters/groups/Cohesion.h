// Optional push that spreads members of the player's crowd apart: every `interval` seconds it sums a
// 1/distance push away from each nearby object tagged "Player" and applies it to its own rigid body.
// Restarts whenever the object is shown again, so a recycled member keeps pushing.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

class Cohesion : public platform::Component {
public:
    float interval = 0.2f; // seconds between pushes

    void OnEnable() override;
    // The push for the neighbours as they stand now, applied to the own rigid body; returned for
    // whoever wants to see it.
    platform::Vector3 Push();

private:
    platform::Routine PushLoop();
};
