// Bucketing: equal mesh and material share one bucket (one draw), translucent instances and
// textured ones get their own, and refilling a list keeps its buckets.
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DrawListTest, GroupsInstancesByMeshTextureAndTranslucency) {
    DrawList list;
    const Matrix4 m(1);
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, glass{0, 0, 1, 0.4f};
    // Colour does not split a bucket: red, blue and red boxes all land in the first one.
    for (int i = 0; i < 3; ++i)
        list.Add(MeshKind::Box, m, i == 1 ? blue : red);
    list.Add(MeshKind::Sphere, m, red);
    // Same mesh as the first boxes, but an alpha of 0.4 puts it in a translucent bucket of its
    // own.
    list.Add(MeshKind::Box, m, glass);
    list.AddTextured(MeshKind::Box, "Textures/wood.png", m, red);
    // Joins the red sphere's bucket although two other buckets were opened in between.
    list.Add(MeshKind::Sphere, m, blue);

    // Buckets are expected in the order their first instance was added.
    struct Expect {
        MeshKind mesh;
        const char* texture;
        bool translucent;
        size_t count;
    } expected[] = {{MeshKind::Box, "", false, 3},
                    {MeshKind::Sphere, "", false, 2},
                    {MeshKind::Box, "", true, 1},
                    {MeshKind::Box, "Textures/wood.png", false, 1}};
    // Stops here on a mismatch, because the loop indexes both sequences by the same count.
    ASSERT_EQ(list.buckets().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const DrawBucket& b = list.buckets()[i];
        EXPECT_EQ(b.mesh, expected[i].mesh) << i;
        EXPECT_EQ(b.texture, expected[i].texture) << i;
        EXPECT_EQ(b.translucent, expected[i].translucent) << i;
        EXPECT_EQ(b.instances.size(), expected[i].count) << i;
    }
    // Instance 1 is the blue box, added second, so a bucket also keeps the order of adding.
    EXPECT_EQ(list.buckets()[0].instances[1].color, blue) << "colour travels with the instance";
    EXPECT_EQ(list.instanceCount(), 7u);

    // Clearing drops the instances but leaves the four buckets, so the next sphere goes back into
    // index 1 as its sole instance.
    list.Clear();
    EXPECT_EQ(list.instanceCount(), 0u);
    list.Add(MeshKind::Sphere, m, red);
    ASSERT_EQ(list.buckets().size(), std::size(expected)) << "buckets are kept across frames";
    EXPECT_EQ(list.buckets()[1].instances.size(), 1u);
}

} // namespace
