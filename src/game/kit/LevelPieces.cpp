/*
 * Runs an operation by name, trying the components of the starting object in order and then those
 * of each ancestor, and stops at the first that has it.
 */
#include "kit/LevelPieces.h"

#include "platform/scene/ComponentRegistry.h"

using namespace platform;

namespace {
bool CallOn(GameObject& object, std::string_view operation) {
    for (const auto& component : object.components())
        if (ComponentRegistry::CallMethod(*component, operation)) return true;
    return false;
}
} // namespace

bool CallInParents(GameObject& from, std::string_view operation) {
    for (Transform* t = from.transform(); t; t = t->parent())
        if (CallOn(*t->gameObject(), operation)) return true;
    return false;
}
