// Templates: a tree of objects read from assets/<path>.json and checked completely when loaded, so
// that creating an instance cannot fail. Loaded templates are shared and cached per application
// (Resources::LoadPrefab); a template never changes once loaded.
//
//   {"name": "Hero", "tag": "Hero", "layer": 3, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "Mover", "speed": 3.5, "body": "Model/Body", "enabled": true}],
//    "children": [{"name": "Model", ...},
//                 {"template": "Fx/Smoke", "name": "Smoke", "active": false,
//                  "set": {"FxBurst": {"rate": 4, "follow": "."}}}]}
//
// References are paths inside the template: "" or "." the root, "Model/Body" descendants by name;
// a component reference names the object, and the field's type says which of its components.
// A nested template ({"template": path}) may override its root's name, tag, layer, active flag and
// transform, and set fields on its root's components ("set": {type: {field: value}}, the first
// component of each type). JSON comments are allowed.
#pragma once

#include "platform/scene/FieldTraits.h"
#include "platform/scene/ObjectTree.h"
#include "platform/util/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GameObject;
class Transform;

class Prefab {
public:
    Prefab(std::string path, ObjectTree objects) : path_(std::move(path)), objects_(std::move(objects)) {}

    const std::string& path() const { return path_; }
    const ObjectTree& objects() const { return objects_; } // node 0 is the root

private:
    std::string path_;
    ObjectTree objects_;
};

// A template, or why it could not be loaded: one line naming the file and the place in it.
struct PrefabLoad {
    std::shared_ptr<const Prefab> prefab;
    std::string error;
};

// Like Resources::LoadPrefab, but hands the error back instead of logging it.
PrefabLoad LoadPrefabOrError(std::string_view path);
// Reads a template from text; `file` names it in errors ("Fx/Smoke.json"). Nested templates still
// come from the assets folder. Not cached.
PrefabLoad ParsePrefab(std::string_view text, std::string_view file);

// A new instance of the template (under `parent`, or a root of the active scene). Every field and
// reference is set before the first Awake; Awake and OnEnable have run when it returns.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// The same, with the root placed at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace Resources {
// The template at a resource path ("Prefabs/Hero"), loaded once per application; nullptr after
// one error line when it is missing or broken (and silently on later calls).
std::shared_ptr<const Prefab> LoadPrefab(std::string_view path);
} // namespace Resources

// A template-typed field ("dieFx": "Fx/Die"), loaded with the template that sets it; null for none.
template <> struct FieldTraits<std::shared_ptr<const Prefab>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const Prefab>& out, std::string& error);
};

} // namespace platform
