/*
 * Builds live objects from a checked tree in three passes: objects with their own values, then
 * components, then fields. objects[i] comes from nodes[i], so parent and reference indices can be
 * used directly; that needs each parent to stand before its children in the list.
 */
#include "platform/scene/ObjectTree.h"

#include "platform/object/GameObject.h"

namespace platform {

std::vector<GameObject*> BuildObjects(const ObjectTree& tree, Transform* parent) {
    std::vector<GameObject*> objects;
    objects.reserve(tree.nodes.size());
    for (const ObjectNode& node : tree.nodes) {
        GameObject* object =
            GameObject::Create(node.name, node.parent < 0 ? parent : objects[node.parent]->transform());
        object->SetTag(node.tag);
        object->SetLayer(node.layer);
        object->SetActive(node.active);
        Transform* t = object->transform();
        t->SetLocalPosition(node.position);
        t->SetLocalRotation(node.rotation);
        t->SetLocalScale(node.scale);
        objects.push_back(object);
    }
    // Components come after all objects, and fields after all components, so that every
    // reference finds its target.
    std::vector<Component*> components;
    for (size_t i = 0; i < tree.nodes.size(); ++i)
        for (const ComponentSpec& entry : tree.nodes[i].components)
            components.push_back(objects[i]->AttachComponent(entry.type->Create(), entry.type->phases()));
    // Nodes and components are visited in the same order as in the attaching loop, so that next
    // pairs each entry with its own component. The two loops must change together.
    size_t next = 0;
    for (const ObjectNode& node : tree.nodes)
        for (const ComponentSpec& entry : node.components) {
            Component* component = components[next++];
            for (const FieldSetting& setting : entry.settings)
                setting.field->assign(*component, setting.value, objects);
            component->SetEnabled(entry.enabled);
        }
    return objects;
}

} // namespace platform
