// The shop scene's screen: for now only the way back to play.
#pragma once

#include "platform/object/Component.h"

class ShopScreen : public platform::Component {
public:
    void BackToPlay();
};
