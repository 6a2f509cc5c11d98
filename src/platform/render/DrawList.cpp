/*
 * Finds or creates the bucket each instance belongs to. Textured instances go through a linear
 * search, while untextured ones use an index table that the constructor fills with -1 and
 * NewBucket updates.
 */
#include "platform/render/DrawList.h"

namespace platform {

DrawList::DrawList() {
    for (auto& row : untextured_)
        for (int& index : row)
            index = -1;
}

void DrawList::Clear() {
    // Buckets are emptied, not removed, so the indices in `untextured_` stay valid; a bucket
    // without instances can therefore remain in the list.
    for (DrawBucket& b : buckets_)
        b.instances.clear();
    labels_.clear();
    particles_.clear();
    shadows_.clear();
    lightDirection = kDefaultLight;
}

void DrawList::AddTextured(MeshKind mesh, const std::string& texture, const Matrix4& model,
                           const Color& color) {
    Bucket(mesh, texture, Translucent(color)).instances.push_back({glm::mat4x3(model), color});
}

size_t DrawList::instanceCount() const {
    size_t n = 0;
    for (const DrawBucket& b : buckets_)
        n += b.instances.size();
    return n;
}

DrawBucket& DrawList::Bucket(MeshKind mesh, const std::string& texture, bool translucent) {
    for (DrawBucket& b : buckets_)
        if (b.mesh == mesh && b.texture == texture && b.translucent == translucent) return b;
    return NewBucket(mesh, texture, translucent);
}

DrawBucket& DrawList::NewBucket(MeshKind mesh, const std::string& texture, bool translucent) {
    // The push may move all buckets in memory, so references from earlier calls must not be kept;
    // the table holds indices for this reason.
    buckets_.push_back({mesh, texture, translucent, {}});
    if (texture.empty())
        untextured_[translucent ? 1 : 0][static_cast<size_t>(mesh)] = static_cast<int>(buckets_.size() - 1);
    return buckets_.back();
}

} // namespace platform
