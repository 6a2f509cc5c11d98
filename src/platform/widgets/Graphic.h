// What Image and Text share: a colour, whether pointers hit it, and the tint a button lays over it
// while pressed or not interactable (kept apart from `color`, which game code sets and reads).
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

namespace platform {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    Color tint{1, 1, 1, 1};

    // Colour times tint, with the alpha of every canvas group above multiplied in.
    Color DrawnColor() const;
};

} // namespace platform
