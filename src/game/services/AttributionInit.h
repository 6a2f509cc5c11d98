// Starts the attribution service with the build's developer key and application id, at creation,
// in the start-up scene (before the first play scene sends its first event).
#pragma once

#include "platform/object/Component.h"

class AttributionInit : public platform::Component {
public:
    void Awake() override;
};
