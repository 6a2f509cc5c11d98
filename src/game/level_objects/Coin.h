// A coin on the track: every player member that touches it before it vanishes earns one coin.
// Lives with its level layout and never comes back once collected.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class Coin : public platform::Component {
public:
    platform::Ref<platform::GameObject> coinObj; // the visible coin
    platform::Ref<platform::GameObject> coinFx;  // the pickup effect

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Routine Collected();
};
