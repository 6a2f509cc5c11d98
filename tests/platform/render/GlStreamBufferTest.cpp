// A stream buffer refilled with more, then less, then more again holds exactly what each frame wrote.
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlWindow.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using namespace platform;

namespace {

// Fills one buffer with runs of ints and maps its GL storage back, so the comparison covers what
// GL holds, not just what Upload returned. If the map fails, the result stays all zeros, which
// matches no frame because none of them contains a zero.
std::vector<int> ReadBack(const GlStreamBuffer& buffer, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    std::vector<int> out(count);
    const void* memory =
        glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(int)), GL_MAP_READ_BIT);
    if (memory) std::memcpy(out.data(), memory, count * sizeof(int));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    return out;
}

TEST(GlStreamBuffer, EachFrameReadsBackWhatItWroteWhetherTheBufferGrewOrNot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = GlWindow::Open({"test", 64, 64, false, false}, error);
    ASSERT_TRUE(window) << error;
    GlStreamBuffer buffer;
    for (size_t count : {16u, 1000u, 8u, 1500u}) {
        SCOPED_TRACE(count);
        std::vector<int> frame(count);
        // Counting up from the frame's own size gives every index a different value in each frame
        // (16 to 31, then 1000 to 1999), so data left from an earlier upload cannot pass.
        std::iota(frame.begin(), frame.end(), static_cast<int>(count));
        ASSERT_TRUE(buffer.Upload(frame.data(), frame.size() * sizeof(int)));
        EXPECT_EQ(ReadBack(buffer, count), frame);
    }
    EXPECT_FALSE(buffer.Upload(nullptr, 0)) << "nothing to draw from";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
