// Translucent buckets of different meshes drawn in one call: each instance keeps its own mesh, so
// the picture is exactly what each mesh draws alone, and nothing is drawn between them.
#include "platform/render/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/GlWindow.h"

#include <GLES3/gl3.h>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

constexpr int kSize = 96;

class GlRendererTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = GlWindow::Open({"test", 64, 64, false, false}, error);
        renderer = window ? GlRenderer::Create(".", error) : nullptr;
        ASSERT_TRUE(renderer) << error;
        const Camera lens;
        camera = ViewCamera::Make({0, 0, -6}, Quaternion(1, 0, 0, 0), lens, 1);
    }

    std::vector<uint8_t> Render(const DrawList& list) {
        OffscreenTarget target(kSize, kSize);
        EXPECT_TRUE(target.complete());
        renderer->Render(list, camera, kSize, kSize);
        return target.ReadPixels();
    }

    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    ViewCamera camera;
};

TEST_F(GlRendererTest, TranslucentMeshesSharingADrawLookAsEachDoesAlone) {
    const Color glass{0.9f, 0.4f, 0.2f, 0.5f}, tint{0.2f, 0.5f, 0.9f, 0.6f};
    // A box on the left, a cylinder on the right and a sphere at the top, apart on screen.
    const Matrix4 left = glm::translate(Matrix4(1), Vector3(-1.5f, -0.5f, 0));
    const Matrix4 right = glm::translate(Matrix4(1), Vector3(1.5f, -0.5f, 0));
    const Matrix4 top = glm::translate(Matrix4(1), Vector3(0, 1.5f, 0));
    DrawList box, cylinder, sphere, all;
    box.Add(MeshKind::Box, left, glass);
    cylinder.Add(MeshKind::Cylinder, right, tint);
    sphere.Add(MeshKind::Sphere, top, glass);
    all.Add(MeshKind::Box, left, glass);
    all.Add(MeshKind::Cylinder, right, tint);
    all.Add(MeshKind::Sphere, top, glass);

    const std::vector<uint8_t> background = Render(DrawList());
    std::vector<uint8_t> expected = background;
    for (const DrawList* alone : {&box, &cylinder, &sphere}) {
        const std::vector<uint8_t> drawn = Render(*alone);
        ASSERT_EQ(renderer->drawCalls(), 1);
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != background[i]) expected[i] = drawn[i];
    }
    ASSERT_NE(expected, background);
    EXPECT_EQ(Render(all), expected);
    EXPECT_EQ(renderer->drawCalls(), 1) << "one draw for the three";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
