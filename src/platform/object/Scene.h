// A loaded scene: it owns its root objects, in layout order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

struct Scene {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

} // namespace platform
