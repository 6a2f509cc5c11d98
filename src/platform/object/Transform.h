// Placement of a GameObject: parent, children (owned by the GameObject), local position, rotation
// and scale. World values are derived through the parent chain and kept until the node or one of its
// ancestors moves: a write marks the node and its subtree, and the next read refreshes only the part
// it asks for (position, rotation, scale, the matrix or its inverse), by the same arithmetic as the
// whole matrix, so that every part reads the same bits whichever way it was reached.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/InterfaceRevision.h"
#include "platform/util/Math.h"

#include <cstdint>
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
        Moved(kRotation | kScale | kInverseRotation);
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        inverseRotationFresh_ = false;
        Moved(kPosition | kScale);
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Moved(kPosition | kRotation | kInverseRotation);
    }
    Vector3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

    Vector3 position() const {
        if (!(fresh_ & kPosition)) RefreshPosition();
        return Vector3(world_.matrix[3]);
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (!(fresh_ & kRotation)) RefreshRotation();
        return world_.rotation;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    Vector3 lossyScale() const {
        if (!(fresh_ & kScale)) RefreshScale();
        return world_.scale;
    }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }

    const Matrix4& localToWorldMatrix() const { return World().matrix; }
    const Matrix4& worldToLocalMatrix() const;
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
    void MarkInterfaceNode() {
        interfaceNode_ = true;
        if (parent_) parent_->interfaceBelow_ = true;
    }

private:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(GameObject*, float);

    void DestroyOwner();

    struct WorldPose {
        Matrix4 matrix{1}; // its last column is the world position
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };
    // The parts of world_ (and of inverse_, inverseRotation_) that are current.
    enum Part : uint8_t {
        kPosition = 1,
        kRotation = 2,
        kScale = 4,
        kMatrix = 8,
        kInverse = 16,
        kInverseRotation = 32,
    };
    const WorldPose& World() const {
        if (!(fresh_ & kMatrix)) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    void RefreshPosition() const;
    void RefreshRotation() const;
    void RefreshScale() const;
    const Quaternion& inverseRotation() const;
    // A part is refreshed from the same part of the parent (the position from the parent's matrix),
    // so a node with nothing current has nothing current below it either, and marking stops there.
    // A write keeps the node's own parts it cannot change (`keep`: its world position does not
    // depend on its own rotation or scale), never its children's; a node keeping some still marks
    // its children at the next write, so that interface children hear of every move they would
    // have. Marking skips the children when none has refreshed anything since the last marking (a
    // character's model and effects, which nothing reads between draws) and none is an interface
    // node, whose move counts as an interface change.
    void Moved(uint8_t keep = 0) {
        if (interfaceNode_) InterfaceRevision::Moved();
        if (fresh_) MarkSubtreeStale(keep);
    }
    void MarkSubtreeStale(uint8_t keep = 0);
    void Refreshed(uint8_t parts) const {
        fresh_ |= parts;
        if (parent_) parent_->freshBelow_ = true;
    }

    Transform* parent_ = nullptr;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable WorldPose world_;
    mutable Matrix4 inverse_{1};
    mutable Quaternion inverseRotation_{1, 0, 0, 0};
    mutable Quaternion inverseLocalRotation_{1, 0, 0, 0};
    mutable uint8_t fresh_ = 0;
    mutable bool inverseRotationFresh_ = false;
    mutable bool freshBelow_ = true; // some child may have a current part
    bool interfaceBelow_ = false;    // some child is, or was, an interface node
    bool interfaceNode_ = false;
};

} // namespace platform
