// A multiplier door (tag "Multiple"): the level controller arms it with a factor, and the crowd's
// lead takes that factor once on entry. Lives with its level layout.
#pragma once

#include "kit/LevelPieces.h"
#include "platform/object/Component.h"
#include "platform/render/TextMesh.h"

class Mutiple : public platform::Component, public MultiplierDoor {
public:
    int mutiple = 0; // 0 until armed, and again once used
    platform::Ref<platform::TextMesh> doorText;

    void Awake() override;

    void IninDoor(int mut);
    // The factor on the first call; switches the door's volume off, so later calls answer 0.
    int GetMutiple() override;
    // Shrinks the door away and hides it; for events of the layout.
    void Hide();
};
