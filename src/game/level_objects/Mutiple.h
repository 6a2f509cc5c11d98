// A multiplier door (tag "Multiple"): the level controller arms it with a factor, and the crowd's
// lead takes that factor once on entry. Lives with its level layout.
#pragma once

#include "kit/LevelPieces.h"
#include "platform/object/Component.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <vector>

class Mutiple : public platform::Component, public MultiplierDoor {
public:
    int mutiple = 0; // 0 until armed, and again once used
    platform::Ref<platform::TextMesh> doorText;
    // The door's panel takes the colour of its factor: the first for x2 (and less), the next for x3,
    // and so on, the last for every larger factor. Layout values; a theme may replace them.
    platform::Ref<platform::MeshRenderer> panel;
    std::vector<platform::Color> factorColors;
    platform::Color usedColor{1, 1, 1, 0.35f}; // the panel once the lead has taken the factor

    void Awake() override;

    void IninDoor(int mut);
    // The panel's colour for a factor.
    platform::Color ColorOf(int factor) const;
    // The factor on the first call; switches the door's volume off, so later calls answer 0.
    int GetMutiple() override;
    // Shrinks the door away and hides it; for events of the layout.
    void Hide();
};
