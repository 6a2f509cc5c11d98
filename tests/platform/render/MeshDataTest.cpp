// The built-in meshes: every triangle faces out (the renderer culls by that winding), indices stay
// in range, and each mesh has the size the templates rely on.
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each mesh is measured from its own vertices: their bounding box gives size and centre, and the
// cross product of two edges gives the side a triangle faces. A mesh kind is checked only if it
// has a row in the table.
TEST(MeshDataTest, TrianglesFaceOutAndMeshesHaveTheirDocumentedSize) {
    struct Case {
        MeshKind kind;
        Vector3 size;
    } cases[] = {
        {MeshKind::Box, {1, 1, 1}},      {MeshKind::Sphere, {1, 1, 1}},    {MeshKind::Capsule, {1, 2, 1}},
        {MeshKind::Cylinder, {1, 1, 1}}, {MeshKind::Cone, {1, 1, 1}},      {MeshKind::Plane, {1, 0, 1}},
        {MeshKind::Quad, {1, 1, 0}},     {MeshKind::SphereFar, {1, 1, 1}}, {MeshKind::CapsuleFar, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshData m = MakeMesh(c.kind);
        // The loop below reads three indices per step, so an empty or incomplete list has to stop
        // the test here.
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The corners start inside out, so the first vertex replaces both.
        Vector3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(hi[axis] - lo[axis], c.size[axis], 1e-4f);
        EXPECT_NEAR(glm::length((lo + hi) * 0.5f), 0, 1e-4f) << "centred on the origin";
        int inward = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &d = m.vertices[m.indices[i + 2]];
            const Vector3 face = glm::cross(b.position - a.position, d.position - a.position);
            // Only the sign matters, so nothing is normalised. With a face of (0, 0, 1) and three
            // equal normals the product is 3; swapping two corners makes it -3. A triangle without
            // area gives 0 and counts as inward.
            if (glm::dot(face, a.normal + b.normal + d.normal) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << "triangles wound against their normals";
    }
}

TEST(MeshDataTest, MeshNamesFromTemplates) {
    EXPECT_EQ(MeshKindNamed("box"), MeshKind::Box);
    // A second name for the box, and the next line a spelling in capitals: both have to reach the
    // same kinds as the plain names.
    EXPECT_EQ(MeshKindNamed("Cube"), MeshKind::Box);
    EXPECT_EQ(MeshKindNamed("CYLINDER"), MeshKind::Cylinder);
    EXPECT_EQ(MeshKindNamed("teapot"), std::nullopt);
    EXPECT_EQ(MeshKindNamed(""), std::nullopt);
}

} // namespace
