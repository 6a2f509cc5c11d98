// A corner of the track. The volume tagged "+90Collider" sits below this node (at rightTurn) and
// turns the crowd +90 degrees from rightTurn to leftTurn around center; the one tagged
// "-90Collider" is a direct child of this node (at leftTurn) and turns it -90 degrees the other
// way. The first member to enter either volume turns the crowd and calls Hide.
#pragma once

#include "kit/LevelPieces.h"
#include "platform/object/Component.h"

class GroundTurn : public platform::Component, public TurnVolumes {
public:
    // Switches off the volumes on leftTurn and rightTurn: the turn fires once.
    void Hide() override;
};
