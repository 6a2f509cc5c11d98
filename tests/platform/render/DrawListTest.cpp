// Bucketing: equal mesh and material share one bucket (one draw), translucent instances and
// textured ones get their own, and refilling a list keeps its buckets; small round meshes far from
// the viewer get fewer faces.
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DrawListTest, GroupsInstancesByMeshTextureAndTranslucency) {
    DrawList list;
    const Matrix4 m(1);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, glass{0, 0, 1, 0.4f};
    for (int i = 0; i < 3; ++i)
        list.Add(MeshKind::Box, m, i == 1 ? blue : red);
    list.Add(MeshKind::Sphere, m, red);
    list.Add(MeshKind::Box, m, glass);
    list.AddTextured(MeshKind::Box, "Textures/wood.png", m, red);
    list.Add(MeshKind::Sphere, m, blue);

    struct Expect {
        MeshKind mesh;
        const char* texture;
        bool translucent;
        size_t count;
    } expected[] = {{MeshKind::Box, "", false, 3},
                    {MeshKind::Sphere, "", false, 2},
                    {MeshKind::Box, "", true, 1},
                    {MeshKind::Box, "Textures/wood.png", false, 1}};
    ASSERT_EQ(list.buckets().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const DrawBucket& b = list.buckets()[i];
        EXPECT_EQ(b.mesh, expected[i].mesh) << i;
        EXPECT_EQ(b.texture, expected[i].texture) << i;
        EXPECT_EQ(b.translucent, expected[i].translucent) << i;
        EXPECT_EQ(b.instances.size(), expected[i].count) << i;
    }
    EXPECT_EQ(list.buckets()[0].instances[1].color, blue) << "colour travels with the instance";
    EXPECT_EQ(list.instanceCount(), 7u);

    list.Clear();
    EXPECT_EQ(list.instanceCount(), 0u);
    list.Add(MeshKind::Sphere, m, red);
    ASSERT_EQ(list.buckets().size(), std::size(expected)) << "buckets are kept across frames";
    EXPECT_EQ(list.buckets()[1].instances.size(), 1u);
}

// One sphere or capsule, `size` across, `distance` in front of a viewer whose unit spans 1000 px at a
// distance of one: the mesh it is drawn with.
MeshKind DrawnAs(MeshKind mesh, float size, float distance, float pixelsPerUnit = 1000) {
    DrawList list;
    list.SetViewer({0, 0, 0}, pixelsPerUnit);
    list.Clear(); // a new frame keeps its viewer
    list.Add(mesh, glm::translate(glm::scale(Matrix4(1), Vector3(size)), Vector3(0, 0, distance / size)),
             {1, 1, 1, 1});
    for (const DrawBucket& b : list.buckets())
        if (!b.instances.empty()) return b.mesh;
    return MeshKind::Count;
}

TEST(DrawListTest, SmallSpheresAndCapsulesFarOffGetFewerFaces) {
    // 0.5 units at 10: 50 px across, full detail; at 20: 25 px, the far mesh.
    EXPECT_EQ(DrawnAs(MeshKind::Sphere, 0.5f, 10), MeshKind::Sphere);
    EXPECT_EQ(DrawnAs(MeshKind::Sphere, 0.5f, 20), MeshKind::SphereFar);
    EXPECT_EQ(DrawnAs(MeshKind::Capsule, 0.5f, 20), MeshKind::CapsuleFar);
    EXPECT_EQ(DrawnAs(MeshKind::Sphere, 5, 20), MeshKind::Sphere) << "a big one far off";
    EXPECT_EQ(DrawnAs(MeshKind::Box, 0.5f, 20), MeshKind::Box) << "boxes have no faces to spare";
    EXPECT_EQ(DrawnAs(MeshKind::Sphere, 0.5f, 20, 0), MeshKind::Sphere) << "no viewer: full detail";
}

} // namespace
