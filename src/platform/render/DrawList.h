// What one frame draws, gathered from the scene without touching GL: instances bucketed by mesh
// and texture (one instanced draw each), labels, camera-facing particles and ground shadows.
// The renderer keeps one list and refills it every frame, so buckets keep their memory.
#pragma once

#include "platform/render/MeshData.h"
#include "platform/util/Math.h"

#include <algorithm>
#include <glm/mat4x3.hpp>
#include <string>
#include <vector>

namespace platform {

// A model matrix without its bottom row, which is always (0, 0, 0, 1): 64 bytes an instance instead
// of 80 to gather, copy and upload, and the shader puts the row back.
struct MeshInstance {
    glm::mat4x3 model;
    Color color;
};

struct DrawBucket {
    MeshKind mesh = MeshKind::Box;
    std::string texture;      // empty: untextured
    bool translucent = false; // drawn after the opaque ones, blended
    std::vector<MeshInstance> instances;
};

struct LabelDraw {
    Matrix4 model; // centre of the text; local x to the right of the text, y up
    float lineHeight = 1;
    Color color;
    std::string text;
};

struct ParticleDraw {
    Vector3 position;
    float size;
    Color color;
};

class DrawList {
public:
    DrawList();
    void Clear();
    // An instance whose colour is not fully opaque goes to the mesh's translucent bucket. A sphere
    // or capsule that would look small on screen is drawn with fewer faces (see SetViewer).
    void Add(MeshKind mesh, const Matrix4& model, const Color& color) {
        Add(mesh, {glm::mat4x3(model), color});
    }
    void Add(MeshKind mesh, const MeshInstance& instance) {
        Untextured(Detail(mesh, instance.model), Translucent(instance.color)).instances.push_back(instance);
    }
    void AddTextured(MeshKind mesh, const std::string& texture, const Matrix4& model, const Color& color);
    void AddShadow(const Vector3& ground, float radius) {
        shadows_.push_back({ground, radius * 2, {0, 0, 0, 0.35f}});
    }
    void AddParticle(const ParticleDraw& p) { particles_.push_back(p); }
    void AddLabel(LabelDraw label) { labels_.push_back(std::move(label)); }

    const std::vector<DrawBucket>& buckets() const { return buckets_; }
    const std::vector<LabelDraw>& labels() const { return labels_; }
    const std::vector<ParticleDraw>& particles() const { return particles_; }
    const std::vector<ParticleDraw>& shadows() const { return shadows_; }
    size_t instanceCount() const;

    // Where the frame is seen from: `pixelsPerUnit` is how many pixels one unit spans at a distance
    // of one. Spheres and capsules under kFarDetailPixels across are then drawn with fewer faces;
    // without a viewer (or with 0) everything is drawn in full. Kept by Clear.
    void SetViewer(const Vector3& eye, float pixelsPerUnit) {
        eye_ = eye;
        pixelsPerUnit_ = pixelsPerUnit;
        const float across = pixelsPerUnit > 0 ? kFarDetailPixels / pixelsPerUnit : 0;
        farAcross2_ = across * across;
    }
    static constexpr float kFarDetailPixels = 40;

    // The direction light travels (world), set by the collector.
    static constexpr Vector3 kDefaultLight{0.3f, -0.8f, 0.5f};
    Vector3 lightDirection = kDefaultLight;

private:
    static bool Translucent(const Color& c) { return c.a < 0.999f; }
    DrawBucket& Untextured(MeshKind mesh, bool translucent) {
        const int index = untextured_[translucent ? 1 : 0][static_cast<size_t>(mesh)];
        return index >= 0 ? buckets_[static_cast<size_t>(index)] : NewBucket(mesh, {}, translucent);
    }
    DrawBucket& Bucket(MeshKind mesh, const std::string& texture, bool translucent);
    DrawBucket& NewBucket(MeshKind mesh, const std::string& texture, bool translucent);
    MeshKind Detail(MeshKind mesh, const glm::mat4x3& model) const {
        if (pixelsPerUnit_ <= 0 || (mesh != MeshKind::Sphere && mesh != MeshKind::Capsule)) return mesh;
        // Its widest extent against the distance, both squared: no root for every part of every figure.
        const float size2 = std::max(
            {glm::dot(model[0], model[0]), glm::dot(model[1], model[1]), glm::dot(model[2], model[2])});
        const Vector3 away = model[3] - eye_;
        if (size2 >= farAcross2_ * glm::dot(away, away)) return mesh;
        return mesh == MeshKind::Sphere ? MeshKind::SphereFar : MeshKind::CapsuleFar;
    }

    std::vector<DrawBucket> buckets_;
    // Indices of the untextured buckets by mesh, opaque and translucent: the common case is found
    // without a search.
    int untextured_[2][static_cast<size_t>(MeshKind::Count)];
    std::vector<LabelDraw> labels_;
    std::vector<ParticleDraw> particles_;
    std::vector<ParticleDraw> shadows_;
    Vector3 eye_{0, 0, 0};
    float pixelsPerUnit_ = 0;
    float farAcross2_ = 0; // the size at a distance of one below which the fewer faces do, squared
};

} // namespace platform
