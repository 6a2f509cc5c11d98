// Equipment, deaths and recycling: an armed character loses its item instead of its life; a dead one
// goes back to the pool after a short while, reset by Renew.
#include "characters/EquipmentControl.h"
#include "characters/RoleControl.h"
#include "data/G.h"
#include "kit/GameAudio.h"
#include "kit/GroupControlBase.h"
#include "kit/ObjectPoolManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
constexpr float kKnockOffForce = 1000;
constexpr float kItemFlightSeconds = 1;
constexpr float kDieFxHeight = 0.03f;
constexpr float kRecycleAfterDie = 1.5f;
constexpr float kRecycleAfterDropDie = 1.3f;

// An item can be knocked off again after its character is reused, so components from an earlier
// flight are used again instead of piling up.
template <class T> T* Ensure(GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
}
} // namespace

// One item is held at a time. The index runs from 0 to size - 1, and an empty entry in the list
// leaves the character unarmed.
void RoleControl::GainEquipment() {
    if (curEquipment || EquipmentList.empty()) return;
    const int index = Random::Range(0, static_cast<int>(EquipmentList.size()));
    curEquipment = EquipmentList[index];
    if (curEquipment) curEquipment->SetActive(true);
}

bool RoleControl::isEquipment() const {
    return static_cast<bool>(curEquipment);
}

void RoleControl::Die(bool isCanInvincible) {
    if (isDie || isInvincible) return;
    if (curEquipment) {
        KnockOffEquipment(isCanInvincible);
        return;
    }
    if (GameAudio* audio = GameAudio::instance()) audio->Dead();
    isDie = true;
    ShowDieFx();
    if (parent) parent->ReduceMember(this);
    gameObject()->SetActive(false);
    Invoke(&RoleControl::Recycling, kRecycleAfterDie, "Recycling");
}

void RoleControl::KnockOffEquipment(bool isCanInvincible) {
    // With true, Update ends the protection after `invincibleDuration`; with false, the next hit
    // can already kill.
    isInvincible = isCanInvincible;
    GameObject* item = curEquipment.get();
    if (item->CompareTag("Wear") && wear) {
        // A worn item cannot fly off the body: the spare one is thrown instead.
        item->SetActive(false);
        wear->SetActive(true);
        item = wear.get();
    }
    // Slot and rotation are read before the item is detached, because afterwards its parent is
    // null. Hide receives both.
    Transform* slot = item->transform()->parent();
    const Vector3 startRotate = item->transform()->localEulerAngles();
    // The body first, so that the new volume never moves with the character's own body.
    Rigidbody* itemBody = Ensure<Rigidbody>(*item);
    Ensure<SphereCollider>(*item);
    EquipmentControl* control = Ensure<EquipmentControl>(*item);
    item->transform()->SetParent(nullptr, true);
    curEquipment = nullptr;
    control->Hide(slot, startRotate, kItemFlightSeconds);
    // Normalizing leaves only the direction random; the strength is 1000 wherever the random point
    // lies in the sphere.
    itemBody->AddForce(Normalized(Random::insideUnitSphere()) * kKnockOffForce);
}

// The effect is detached because the caller deactivates the character, which would hide its
// children as well. Renew brings it back under the character.
void RoleControl::ShowDieFx() {
    if (!dieFx) return;
    dieFx->SetActive(true);
    dieFx->transform()->SetParent(nullptr, true);
    dieFx->transform()->SetPosition(transform()->position() + Vector3(0, kDieFxHeight, 0));
}

// Unlike Die, this checks neither item nor protection. An item still held stays on the character
// until Renew hides it.
void RoleControl::DropDie() {
    if (isDie) return;
    if (GameAudio* audio = GameAudio::instance()) audio->Dead();
    isDie = true;
    ShowDieFx();
    gameObject()->SetActive(false);
    if (parent) parent->ReduceMember(this);
    Invoke(&RoleControl::Recycling, kRecycleAfterDropDie, "Recycling");
}

// Renew comes first, so the character is already reset when the pool receives it.
void RoleControl::Recycling() {
    Renew();
    ObjectPoolManager::instance().RemoveGameObject(std::string(G::ROLEPOOL), gameObject());
}

void RoleControl::Renew() {
    // Recycling can also be called on a character that never went through Die or DropDie, and the
    // crowd must drop that one too.
    if (parent) parent->ReduceMember(this);
    Transform* self = transform();
    auto putBack = [](const Ref<GameObject>& fx, Transform* under, Vector3 localPosition) {
        if (!fx) return;
        fx->SetActive(false);
        fx->transform()->SetParent(under, true);
        // The local position is set last, since reparenting with the world position kept would
        // otherwise leave an offset from the new parent.
        fx->transform()->SetLocalPosition(localPosition);
    };
    putBack(dieFx, self, Vec3::zero);
    DownStatus();
    putBack(smokeFx, self, Vec3::zero);
    // The spare worn item belongs under the first child, one unit up, and not under the root like
    // the effects.
    if (wear && self->childCount() > 0) {
        putBack(wear, self->GetChild(0), {0, 1, 0});
        wear->transform()->SetLocalEulerAngles(Vec3::zero);
    }
    WearLook(nullptr);
    roleType = RoleType::None;
    status = AnimationStatus::None;
    // Start hides the items just once in the object's life, so a reused character depends on this
    // to come back unarmed.
    if (curEquipment) curEquipment->SetActive(false);
    curEquipment = nullptr;
    isDie = isFight = isInvincible = isMove = isLead = false;
    if (rb) {
        rb->useGravity = false;
        rb->isKinematic = false;
    }
    isImpact = isFinallyMove = isUpDown = isDrop = isHarmBoss = false;
    finalMoveSpeed = 23;
    numRole = 1;
    numAtk = 1;
}

// Only vertical movement stays free, which matches the x and z pinning in Update while `isDrop` is
// set.
void RoleControl::DropStatus() {
    if (m_collider) m_collider->isTrigger = true;
    if (rb)
        rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                          RigidbodyConstraints::FreezeRotation;
}

void RoleControl::DownStatus() {
    if (!rb) return;
    // The speed of a fall is cleared as the height is locked, so none of it is carried into the
    // next use.
    rb->SetVelocity(Vec3::zero);
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
}
