/*
 * Registers the colliders, the rigid body and their fields by name with the ComponentRegistry, and
 * reads rigid body constraints from JSON. Constraints may be written as a number, one name or a
 * list of names, and all three forms end up as the same set of flags. RegisterPhysicsComponents
 * supplies the names and member pointers; the constraint reader above it reports bad input through
 * its error string.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/Shapes.h"
#include "platform/scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using C = RigidbodyConstraints;
// Serves as the set of permitted bits: a number with any bit outside it is rejected.
constexpr int kAllFlags = static_cast<int>(C::FreezeAll);

// Combined names such as FreezePosition stand beside the single axes, so one name can set several
// flags. The list is built on the first call and reused.
const EnumNameList& ConstraintNames() {
    static const EnumNameList names = {
        {"None", 0},
        {"FreezePositionX", int(C::FreezePositionX)},
        {"FreezePositionY", int(C::FreezePositionY)},
        {"FreezePositionZ", int(C::FreezePositionZ)},
        {"FreezeRotationX", int(C::FreezeRotationX)},
        {"FreezeRotationY", int(C::FreezeRotationY)},
        {"FreezeRotationZ", int(C::FreezeRotationZ)},
        {"FreezePosition", int(C::FreezePosition)},
        {"FreezeRotation", int(C::FreezeRotation)},
        {"FreezeAll", int(C::FreezeAll)},
    };
    return names;
}

// Writes out only on a match. A value that isn't a string matches no name and falls through to the
// error.
bool ReadConstraintName(const nlohmann::json& j, int& out, std::string& error) {
    for (const auto& [name, value] : ConstraintNames())
        if (j.is_string() && j.get<std::string>() == name) {
            out = static_cast<int>(value);
            return true;
        }
    error = "expected a constraint name (FreezePositionX ... FreezeAll), found ";
    if (j.is_string())
        error.append("'").append(j.get<std::string>()).append("'");
    else
        error += DescribeJson(j);
    return false;
}

} // namespace

// Flags are gathered in a local and stored at the end, so a failed read leaves out as it was.
bool FieldTraits<RigidbodyConstraints>::Read(const nlohmann::json& j, RigidbodyConstraints& out,
                                             std::string& error) {
    int flags = 0;
    if (j.is_number_integer()) {
        const long long n = j.get<long long>();
        // 126 passes and 0 means no constraints, while 3 fails because of its lowest bit. A value
        // such as 6.0 is not an integer in JSON terms and ends in the name reader's error.
        if (n < 0 || (n & ~kAllFlags) != 0)
            return ExpectedButFound(error, "constraint flags (even numbers from 0 to 126)", j);
        flags = static_cast<int>(n);
    } else if (j.is_array()) {
        // Names are ORed together, so repeats and "None" change nothing and an empty list gives 0.
        // Elements must be names; a number inside the list is an error.
        for (size_t i = 0; i < j.size(); ++i) {
            int one = 0;
            if (!ReadConstraintName(j[i], one, error)) {
                // Puts the position in front of the reader's message, so a bad second entry is
                // reported as "element 1".
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
            flags |= one;
        }
    } else if (!ReadConstraintName(j, flags, error)) {
        return false;
    }
    out = static_cast<RigidbodyConstraints>(flags);
    return true;
}

// The quoted names are given separately from the members, so renaming a member in C++ does not
// change the name the registry knows it by.
void RegisterPhysicsComponents() {
    ComponentRegistry::RegisterEnum<CapsuleDirection>(
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    ComponentRegistry::Register<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("isTrigger", &SphereCollider::isTrigger)
        .Field("radius", &SphereCollider::radius);
    ComponentRegistry::Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("size", &BoxCollider::size);
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("constraints", &Rigidbody::constraints);
}

} // namespace platform
