/*
 * Builds all built-in meshes once, joins them into one vertex and one index buffer, and records
 * where each lies in `ranges_`. The vertex array holds the per-vertex attributes only; the
 * renderer points the per-instance ones at its own buffers before drawing.
 */
#include "platform/render/GlMeshes.h"

#include "platform/render/GlShaders.h"

#include <cstddef>
#include <vector>

namespace platform {

GlMeshes::GlMeshes() {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Every built-in mesh together is a few hundred vertices: 16-bit indices reach them all.
    for (size_t k = 0; k < ranges_.size(); ++k) {
        // The loop index is the MeshKind value, which is also how operator[] finds a range.
        const MeshData data = MakeMesh(static_cast<MeshKind>(k));
        Range& r = ranges_[k];
        r.firstIndex = static_cast<GLsizei>(indices.size());
        r.indexCount = static_cast<GLsizei>(data.indices.size());
        r.firstVertex = static_cast<GLint>(vertices.size());
        r.vertexCount = static_cast<GLint>(data.vertices.size());
        // Indices are shifted by the vertices stored before this mesh: with 24 of them, local
        // index 3 becomes 27. `firstVertex` must therefore be taken before the vertices are
        // appended.
        for (const uint16_t i : data.indices)
            indices.push_back(static_cast<uint16_t>(i + r.firstVertex));
        vertices.insert(vertices.end(), data.vertices.begin(), data.vertices.end());
    }

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &indices_);
    // The element buffer binding belongs to the vertex array, so this has to happen while `vao_`
    // is bound; draws then need only the vertex array to find their indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlMeshes::~GlMeshes() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

} // namespace platform
