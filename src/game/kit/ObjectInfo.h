// Carried by every pooled instance: the pool it came from, and a lifetime after which it returns
// itself. The countdown belongs to one activation: hiding the object (as returning does) ends it.
#pragma once

#include "platform/object/Component.h"

#include <string>

class ObjectInfo : public platform::Component {
public:
    float lifetime = 0; // <= 0: lives until returned
    std::string poolName;

    void OnEnable() override;

private:
    platform::Routine ReturnAfterLifetime();
};
