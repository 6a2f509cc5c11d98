// The look of a character or of the boss: a low-poly figure of rigid parts (body, head, arms, legs)
// posed from the Animator on the same object, coloured by its side (the layer of the nearest
// ancestor on a character layer) unless `useLayerColor` is off. The equipment objects it names are
// drawn on the figure while they are shown (a sword or hammer in the right hand, a helmet on the
// head). Data and pose only: the renderer's collector draws it.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/CharacterPose.h"
#include "platform/util/Math.h"

namespace platform {

class DrawList;
class GameObject;

class CharacterModel : public Component {
public:
    FigureKind figure = FigureKind::Role;
    bool useLayerColor = true;
    Color color{0.7f, 0.7f, 0.72f, 1};
    Ref<GameObject> sword;
    Ref<GameObject> hammer;
    Ref<GameObject> helmet;
    Ref<GameObject> spareWear;

    // The colour it is drawn in now.
    Color BodyColor() const;
    // Appends the posed figure, placed by `world` (the object's local-to-world matrix).
    void Draw(const Matrix4& world, DrawList& out) const;
};

// The colour of a side by layer: 8 Player, 9 Enermy, 10 Neutral, 14 Boss; nothing for others.
bool SideColor(int layer, Color& out);

} // namespace platform
