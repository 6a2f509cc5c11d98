// A vertex buffer refilled every frame. Its storage is kept, and grown only when a frame needs more,
// so a steady frame allocates nothing in the driver; mapping it invalidated lets a driver hand over
// fresh memory while the GPU still reads the last frame's data. Needs a current context.
// WebGL 2 maps no buffers (emscripten's stand-in mallocs and frees on every map), so in the browser
// Map hands out memory of our own, kept and grown alongside the buffer, and Unmap copies it over.
#pragma once

#include <GLES3/gl3.h>
#include <cstddef>
#include <vector>

namespace platform {

class GlStreamBuffer {
public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    GLuint id() const { return id_; }
    // Binds the buffer to GL_ARRAY_BUFFER and maps its first `bytes` for writing, dropping what it
    // held; Unmap once written. Null for 0 bytes, or when the driver cannot map it.
    void* Map(size_t bytes);
    void Unmap();
    // Map, copy and Unmap in one; false when nothing could be written (draw nothing from it then).
    bool Upload(const void* data, size_t bytes);

private:
    GLuint id_ = 0;
    size_t capacity_ = 0;
    bool mapped_ = false;
    // The browser's path only: what Map handed out, and how much of it Unmap sends.
    std::vector<unsigned char> staging_;
    size_t staged_ = 0;
};

} // namespace platform
