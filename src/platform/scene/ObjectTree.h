// The objects of a template or a scene as loaded and checked: nodes in layout order, each parent
// before its children, nested templates already expanded in place. Everything in it was validated
// when it was read, so building it cannot fail.
#pragma once

#include "platform/object/ComponentType.h"
#include "platform/util/Math.h"

#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;

struct FieldSetting {
    const FieldInfo* field;
    FieldValue value;
};

struct ComponentSpec {
    const ComponentType* type;
    bool enabled = true;
    std::vector<FieldSetting> settings;
};

struct ObjectNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    int parent = -1; // node index; -1 for a root
    std::vector<ComponentSpec> components;
};

struct ObjectTree {
    std::vector<ObjectNode> nodes;
};

// Creates every node (roots under `parent`, or in the active scene), attaches the components and
// sets every field and reference. Call it between Engine::BeginBuild and EndBuild so that no hook
// runs before everything is set. Returns the objects by node index.
std::vector<GameObject*> BuildObjects(const ObjectTree& tree, Transform* parent);

} // namespace platform
