// The flying coin icon of the game manager's coin animation: where it starts, and how far around
// that point its start may be scattered. The animation itself belongs to the game manager.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

class FlyCoin : public platform::Component {
public:
    platform::Vector3 startPos{0, 0, 0};
    float range = 100; // half-width of the random start offset
};
