// A text label in the 3D scene (a count, a caption), drawn facing its node's forward.
// Data only: the renderer reads it.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <string>

namespace platform {

class TextMesh : public Component {
public:
    std::string text;
    float characterSize = 1; // world units per line
    Color color{1, 1, 1, 1};
};

} // namespace platform
