// The physics components as templates and scenes name them, with their fields, and how a
// constraints field is read: a name ("FreezeRotation"), a list of names, or the flags' number.
#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/FieldTraits.h"

namespace platform {

// SphereCollider, BoxCollider, CapsuleCollider and Rigidbody; registering again changes nothing.
void RegisterPhysicsComponents();

template <> struct FieldTraits<RigidbodyConstraints> {
    static bool Read(const nlohmann::json& j, RigidbodyConstraints& out, std::string& error);
};

} // namespace platform
