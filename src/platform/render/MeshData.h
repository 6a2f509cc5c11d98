// The built-in meshes (box, sphere, capsule, cylinder, cone, plane, and the quad billboards and labels use),
// made in code, unit-sized and centred on the origin. Triangles wind so that the cross product of
// their edges points out of the surface, which the left-handed world shows clockwise on screen.
#pragma once

#include "platform/util/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

enum class MeshKind : uint8_t {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Plane,
    Quad,
    SphereFar,
    CapsuleFar,
    Count
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// Box and sphere fill the unit cube; the cylinder stands 1 high along y, the capsule 2 (as the
// physics' capsule of height 2), the cone 1 high with its point up, all of diameter 1;
// plane and quad are 1 x 1, the plane lying in xz facing up, the quad in xy facing -z (toward a
// camera behind it). SphereFar and CapsuleFar are the sphere and the capsule with fewer faces, for
// the small ones far off (no template names them: the draw list picks them).
MeshData MakeMesh(MeshKind kind);
// "box", "sphere", "capsule", "cylinder", "cone", "plane" (also "Cube" and other casings).
std::optional<MeshKind> MeshKindNamed(std::string_view name);

} // namespace platform
