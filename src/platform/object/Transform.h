// Placement of a GameObject: parent, children (owned by the GameObject), local position, rotation
// and scale. World values are derived through the parent chain and kept until the node or one of its
// ancestors moves: a write marks the node and its subtree, and the next read refreshes what it needs.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/InterfaceRevision.h"
#include "platform/util/Math.h"

#include <string_view>

namespace platform {

enum class Space { Self, World };

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement (the default); false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const; // true for itself too
    Transform* root() const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Moved();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Moved();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

    Vector3 position() const { return Vector3(World().matrix[3]); }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 lossyScale() const { return World().scale; }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    const Matrix4& localToWorldMatrix() const { return World().matrix; }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) {
        LookAt(target.position(), worldUp);
    }

    // A node of the interface (a RectTransform's): its moves count as interface changes
    // (InterfaceRevision.h).
    void MarkInterfaceNode() { interfaceNode_ = true; }

private:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(GameObject*, float);

    void DestroyOwner();

    struct WorldPose {
        Matrix4 matrix{1};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };
    const WorldPose& World() const {
        if (worldStale_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    // A stale node's subtree is stale too (a child refreshes its parent first), so marking stops at
    // the first node already marked.
    void Moved() {
        if (interfaceNode_) InterfaceRevision::Bump();
        if (!worldStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    Transform* parent_ = nullptr;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable WorldPose world_;
    mutable bool worldStale_ = true;
    bool interfaceNode_ = false;
};

} // namespace platform
