#include "platform/render/MeshData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle so that its face normal points along `outward`.
void AddTriangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c, const Vector3& outward) {
    const Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint16_t AddVertex(MeshData& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// One flat face: centre c, half extents along u and v, facing n.
void AddFace(MeshData& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    const uint16_t i0 = AddVertex(m, c - u - v, n, {0, 0});
    const uint16_t i1 = AddVertex(m, c + u - v, n, {1, 0});
    const uint16_t i2 = AddVertex(m, c + u + v, n, {1, 1});
    const uint16_t i3 = AddVertex(m, c - u + v, n, {0, 1});
    AddTriangle(m, i0, i1, i2, n);
    AddTriangle(m, i0, i2, i3, n);
}

MeshData Box() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n(0), u(0), v(0);
            n[axis] = sign;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            AddFace(m, n * 0.5f, u, v, n);
        }
    return m;
}

// A surface of revolution about y: rings from bottom to top, each (radius, height, normal's
// radial and vertical parts). Outward is taken from the ring normals.
struct Ring {
    float radius, y, nr, ny;
};

void AddRevolution(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<uint16_t>(m.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r)
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 dir(std::sin(a), 0, std::cos(a));
            const Ring& ring = rings[r];
            AddVertex(m, dir * ring.radius + Vector3(0, ring.y, 0),
                      glm::normalize(dir * ring.nr + Vector3(0, ring.ny, 0) + Vector3(0, 1e-6f, 0)),
                      {static_cast<float>(s) / static_cast<float>(segments),
                       static_cast<float>(r) / static_cast<float>(rings.size() - 1)});
        }
    const int stride = segments + 1;
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const auto i0 = static_cast<uint16_t>(base + r * stride + s);
            const auto i1 = static_cast<uint16_t>(i0 + 1), i2 = static_cast<uint16_t>(i0 + stride),
                       i3 = static_cast<uint16_t>(i0 + stride + 1);
            const Vector3 outward = m.vertices[i0].normal + m.vertices[i3].normal;
            if (m.vertices[i0].position != m.vertices[i1].position) AddTriangle(m, i0, i1, i3, outward);
            if (m.vertices[i2].position != m.vertices[i3].position) AddTriangle(m, i0, i3, i2, outward);
        }
}

std::vector<Ring> Hemisphere(float radius, float centreY, bool top, int steps) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float a = kPi / 2 * static_cast<float>(top ? i : steps - i) / static_cast<float>(steps);
        const float ny = top ? std::sin(a) : -std::sin(a);
        rings.push_back({radius * std::cos(a), centreY + radius * ny, std::cos(a), ny});
    }
    return rings;
}

// Low-poly on purpose: heads and limbs of hundreds of figures are spheres and capsules. Sides in a
// multiple of four keep the full width along x and z.
MeshData Sphere(int segments, int steps) {
    MeshData m;
    std::vector<Ring> rings = Hemisphere(0.5f, 0, false, steps);
    const std::vector<Ring> top = Hemisphere(0.5f, 0, true, steps);
    rings.insert(rings.end(), top.begin() + 1, top.end());
    AddRevolution(m, rings, segments);
    return m;
}

MeshData Capsule(int steps) {
    MeshData m;
    std::vector<Ring> rings = Hemisphere(0.5f, -0.5f, false, steps);
    const std::vector<Ring> top = Hemisphere(0.5f, 0.5f, true, steps);
    rings.insert(rings.end(), top.begin(), top.end());
    AddRevolution(m, rings, 8);
    return m;
}

MeshData Cylinder() {
    MeshData m;
    // Enough sides that a wide disc (a platform, a ring) still reads as round.
    AddRevolution(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, 48);
    AddRevolution(m, {{0, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}}, 48);
    AddRevolution(m, {{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, 48);
    return m;
}

MeshData Cone() {
    MeshData m;
    // The slant's normal leans up by the cone's half-angle (radius 0.5 over height 1).
    AddRevolution(m, {{0.5f, -0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}}, 16);
    AddRevolution(m, {{0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, 16);
    return m;
}

MeshData Plane() {
    MeshData m;
    AddFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
    return m;
}

MeshData Quad() {
    MeshData m;
    AddFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m;
}

} // namespace

MeshData MakeMesh(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box:
        return Box();
    case MeshKind::Sphere:
        return Sphere(12, 4);
    case MeshKind::Capsule:
        return Capsule(3);
    case MeshKind::SphereFar:
        return Sphere(8, 3);
    case MeshKind::CapsuleFar:
        return Capsule(2);
    case MeshKind::Cylinder:
        return Cylinder();
    case MeshKind::Cone:
        return Cone();
    case MeshKind::Plane:
        return Plane();
    case MeshKind::Quad:
    case MeshKind::Count:
        break;
    }
    return Quad();
}

std::optional<MeshKind> MeshKindNamed(std::string_view name) {
    // Read for every drawn mesh of every frame: compared in place, without a lowered copy.
    static constexpr std::pair<std::string_view, MeshKind> kNames[] = {
        {"box", MeshKind::Box},         {"cube", MeshKind::Box},          {"sphere", MeshKind::Sphere},
        {"capsule", MeshKind::Capsule}, {"cylinder", MeshKind::Cylinder}, {"cone", MeshKind::Cone},
        {"plane", MeshKind::Plane},     {"quad", MeshKind::Quad}};
    auto same = [](std::string_view a, std::string_view lower) {
        return a.size() == lower.size() && std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == y;
               });
    };
    for (const auto& [text, kind] : kNames)
        if (same(name, text)) return kind;
    return std::nullopt;
}

} // namespace platform
