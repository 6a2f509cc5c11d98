/*
 * Keeps one GL buffer that is refilled from its start on each Map, along one of two paths chosen
 * at compile time: under Emscripten the caller writes into staging_, which Unmap sends on, and
 * elsewhere straight into driver memory. Map binds, grows and hands out the memory; Unmap acts
 * only if mapped_ says that Map succeeded. Upload runs both around a copy.
 */
#include "platform/render/GlStreamBuffer.h"

#include "platform/util/Log.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kDriverMaps = false;
#else
constexpr bool kDriverMaps = true;
#endif
} // namespace

GlStreamBuffer::GlStreamBuffer() {
    glGenBuffers(1, &id_);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &id_);
}

void* GlStreamBuffer::Map(size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, id_);
    if (bytes == 0) return nullptr;
    // With 1000 bytes held, a request for 1200 grows the storage to 1500 and one for 4000 to
    // exactly 4000; a smaller request keeps what is there.
    if (bytes > capacity_) {
        // Half as much again, so a scene that keeps growing does not reallocate every frame.
        capacity_ = std::max(bytes, capacity_ + capacity_ / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        if constexpr (!kDriverMaps) staging_.resize(capacity_);
    }
    if constexpr (!kDriverMaps) {
        staged_ = bytes;
        mapped_ = true;
        return staging_.data();
    }
    void* memory = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (!memory) {
        // Shared by all buffers, so a driver that fails on every frame logs one line.
        static bool told = false;
        if (!told)
            Log::Error("the GL driver cannot map a vertex buffer (error " + std::to_string(glGetError()) +
                       "); what it would carry is not drawn");
        told = true;
    }
    mapped_ = memory != nullptr;
    return memory;
}

void GlStreamBuffer::Unmap() {
    if (mapped_) {
        if constexpr (kDriverMaps) {
            // Acts on whatever is bound to GL_ARRAY_BUFFER, so the binding made by Map must still
            // hold here.
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            // Rebound in case a caller bound another buffer between Map and Unmap.
            glBindBuffer(GL_ARRAY_BUFFER, id_);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staged_), staging_.data());
        }
    }
    mapped_ = false;
}

bool GlStreamBuffer::Upload(const void* data, size_t bytes) {
    void* memory = Map(bytes);
    if (!memory) return false;
    std::memcpy(memory, data, bytes);
    Unmap();
    return true;
}

} // namespace platform
