// Draws one built-in mesh on its object, in a flat material colour (optionally textured). `offset`
// and `size` place the mesh inside the object, so a template can dress an object (a trigger's volume,
// a floor) without changing its transform. Data only: the renderer reads it.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <string>

namespace platform {

class MeshRenderer : public Component {
public:
    std::string mesh = "box"; // box, sphere, capsule, cylinder, plane
    Color color{1, 1, 1, 1};
    std::string texture;       // an image under the assets folder; empty: none
    Vector3 offset{0, 0, 0};   // local position of the mesh's centre
    Vector3 size{1, 1, 1};     // local scale of the unit mesh
    Vector3 rotation{0, 0, 0}; // local Euler angles of the mesh
    bool castShadow = false;   // a soft blob on the ground under it
};

} // namespace platform
