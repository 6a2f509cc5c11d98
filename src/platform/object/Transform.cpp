/*
 * Moves transforms within the object tree and turns local placement into world placement on
 * demand. Only local position, rotation and scale are stored as truth: a world setter converts its
 * value through the parent and ends in a local setter, which clears bits of fresh_ on the node and
 * drops what was cached below. A later read finds its bit clear, asks the parent for what it needs
 * and caches the result. Tree edits work on the owning lists of a GameObject or Scene, so parent_
 * and those lists must change together.
 */
#include "platform/object/Transform.h"

#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace platform {

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->transform();
}

// Matches the first name, then recurses with the rest. Sibling names may repeat: for "a/b", a
// first "a" without a "b" does not end the search, the next "a" is tried too.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : gameObject()->children_) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child->transform();
        if (Transform* t = child->transform()->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const auto& siblings = parent_ ? parent_->gameObject()->children_ : self->scene()->roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->gameObject()->children_ : gameObject()->scene()->roots;
    const int from = GetSiblingIndex();
    // Past this point the list holds at least this object, so the clamp's upper bound is never
    // below 0.
    if (from < 0) return;
    InterfaceRevision::Bump(); // the drawing order, and so what is on top
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[from]);
    // The index counts positions after the removal: moving A of [A, B, C, D] to 2 leaves [B, C,
    // D], then inserts before D, giving [B, C, A, D].
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(INT32_MAX);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the node itself, so parenting to itself is refused too. A cycle would make
    // the walks up parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("cannot make '" + gameObject()->name() + "' a child of its own descendant '" +
                   newParent->gameObject()->name() + "'");
        return;
    }
    // World values and the active state are read before the detach, while the old parent chain
    // still defines them.
    GameObject* self = gameObject();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self->activeInHierarchy();

    std::unique_ptr<GameObject> owned = self->DetachFromOwner();
    if (!owned) return;
    InterfaceRevision::Bump();
    parent_ = newParent;
    // MarkSubtreeStale skips the children when neither of its flags is set, so the new parent has
    // to learn of an interface child here.
    if (newParent && interfaceNode_) newParent->interfaceBelow_ = true;
    if (newParent) {
        newParent->gameObject()->children_.push_back(std::move(owned));
        self->SetSceneRecursive(newParent->gameObject()->scene());
    } else {
        self->scene()->roots.push_back(std::move(owned));
    }
    MarkSubtreeStale(); // under another parent now
    // parent_ must already be the new one, as the setters convert through it. Scale is divided out
    // per axis: world 6 under a parent of 2 becomes local 3, and a parent axis of 0 gives 0
    // instead of a division by zero.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vec3::one;
        SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0});
    }
    const bool parentActive = !newParent || newParent->gameObject()->activeInHierarchy();
    const bool nowActive = self->activeSelf() && parentActive;
    // Activation runs only when the effective state flips, as when an active object moves under an
    // inactive parent. While the engine is building, the flags are refreshed but RunActivation is
    // left out.
    if (nowActive == wasActive) return;
    if (nowActive) {
        self->RefreshActiveInHierarchy(parentActive);
        if (!Engine::Current().building()) self->RunActivation();
    } else {
        self->activeInHierarchy_ = true; // RunDeactivation walks the part that was active
        self->RunDeactivation();
    }
}

// World() brings the parent up to date first, recursing up to the nearest ancestor with a current
// matrix. Position, rotation, scale and matrix are all written here, so all four bits are set.
void Transform::RefreshWorld() const {
    const Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const WorldPose& up = parent_->World();
        world_.matrix = up.matrix * local;
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    Refreshed(kPosition | kRotation | kScale | kMatrix);
}

// The last column of parent × TRS, summed in the order the matrix product sums it.
void Transform::RefreshPosition() const {
    // Only the translation column is written, so kMatrix stays clear: the other columns may still
    // be old. Under an unrotated parent at x = 10 scaled by 2, a local x of 3 gives 2 * 3 + 10 =
    // 16.
    if (parent_) {
        const Matrix4& up = parent_->World().matrix;
        world_.matrix[3] =
            up[0] * localPosition_.x + up[1] * localPosition_.y + up[2] * localPosition_.z + up[3] * 1.0f;
    } else {
        world_.matrix[3] = Vector4(localPosition_, 1);
    }
    Refreshed(kPosition);
}

void Transform::RefreshRotation() const {
    world_.rotation = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    Refreshed(kRotation);
}

void Transform::RefreshScale() const {
    world_.scale = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    Refreshed(kScale);
}

void Transform::MarkSubtreeStale(uint8_t keep) {
    // A rotation write keeps kPosition | kScale, 1 + 4 = 5, so a fully current fresh_ of 63
    // becomes 5. Children get Moved() without a keep and lose everything.
    fresh_ &= keep;
    if (!freshBelow_ && !interfaceBelow_) return;
    freshBelow_ = false;
    for (const auto& child : gameObject()->children_)
        child->transform()->Moved();
}

const Matrix4& Transform::worldToLocalMatrix() const {
    if (!(fresh_ & kInverse)) {
        inverse_ = glm::inverse(localToWorldMatrix());
        // Set without Refreshed(): the matrix just read was itself refreshed through it, so the
        // parent already knows that a child has current parts.
        fresh_ |= kInverse;
    }
    return inverse_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

const Quaternion& Transform::inverseRotation() const {
    if (!(fresh_ & kInverseRotation)) {
        inverseRotation_ = glm::inverse(rotation());
        fresh_ |= kInverseRotation;
    }
    return inverseRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::normalize(parent_->inverseRotation() * q) : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1));
}

// Undoes one node at a time from the root down: position, then rotation, then scale. Without
// rotation, a node at x = 10 scaled by 2 takes 16 to (16 - 10) / 2 = 3. A flattened axis answers
// 0, where inverting the whole matrix would divide by a zero determinant.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    // Depends on the local rotation alone, so moves of an ancestor leave it current;
    // SetLocalRotation clears the flag.
    if (!inverseRotationFresh_) {
        inverseLocalRotation_ = glm::inverse(localRotation_);
        inverseRotationFresh_ = true;
    }
    const Vector3 unrotated = inverseLocalRotation_ * (inParent - localPosition_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0,
            localScale_.z != 0 ? unrotated.z / localScale_.z : 0};
}

Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return inverseRotation() * d;
}

// A Self delta is rotated into world space but not scaled, so its length is in world units.
void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

// A turn about the node's own axes multiplies on the right of the local rotation, one about world
// axes on the left of the world rotation. Normalizing keeps rounding errors from building up over
// repeated turns.
void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(glm::normalize(localRotation_ * Euler(eulerDegrees)));
    else
        SetRotation(glm::normalize(Euler(eulerDegrees) * rotation()));
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(glm::normalize(localRotation_ * AngleAxis(degrees, axis)));
    else
        SetRotation(glm::normalize(AngleAxis(degrees, axis) * rotation()));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // The offset from the pivot is turned, then the orientation by the same q: half a turn about y
    // around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(glm::normalize(q * rotation()));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 d = worldPoint - position();
    // At the same point there is no direction to face, so the rotation is kept.
    if (SqrMagnitude(d) == 0) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::DestroyOwner() {
    Destroy(gameObject());
}

} // namespace platform
