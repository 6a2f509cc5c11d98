// The built-in meshes on the GPU, all in one vertex buffer and one index buffer behind one vertex
// array, their indices counting from the start of the shared buffer: so that one instanced draw can
// cover several meshes (each instance keeps the vertices of its own mesh; see the mesh shader). Needs
// a current context for its whole life; owned by the renderer.
#pragma once

#include "platform/render/MeshData.h"

#include <GLES3/gl3.h>
#include <array>
#include <string>

namespace platform {

class GlMeshes {
public:
    struct Range {
        GLsizei firstIndex = 0, indexCount = 0; // in the shared index buffer
        GLint firstVertex = 0, vertexCount = 0; // in the shared vertex buffer
    };

    GlMeshes();
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    GLuint vao() const { return vao_; }
    const Range& operator[](MeshKind kind) const { return ranges_[static_cast<size_t>(kind)]; }
    // The byte offset of an index, for the draw calls.
    static const void* IndexOffset(GLsizei index) {
        return reinterpret_cast<const void*>(static_cast<size_t>(index) * sizeof(uint16_t));
    }

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    std::array<Range, static_cast<size_t>(MeshKind::Count)> ranges_;
};

} // namespace platform
