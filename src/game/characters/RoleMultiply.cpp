// A member copying itself into its crowd, the copy's pop-up, and the smoke effect.
#include "characters/RoleControl.h"
#include "data/G.h"
#include "kit/GroupControlBase.h"
#include "kit/ObjectPoolManager.h"
#include "platform/frame/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
constexpr float kPopUpSeconds = 0.3f;
constexpr float kSmokeSeconds = 2;
const Vector3 kSpawnBelowTrack{0, -2, 0};
} // namespace

// Copies this member through the pool. The copy must join the crowd before it is placed, because
// `pos` is local to the crowd. With `pos` (1, 0, 4) and an offset of 0.5 it lands between 0.5 and
// 1.5 in x and between 3.5 and 4.5 in z.
void RoleControl::MultipleRole(Vector3 pos, float offset) {
    if (!parent) return;
    GameObject* spawned = ObjectPoolManager::instance().GetGameObject(std::string(G::ROLEPOOL),
                                                                      kSpawnBelowTrack, Vec3::zero, 0);
    RoleControl* member = spawned ? spawned->GetComponent<RoleControl>() : nullptr;
    if (!member) return;
    member->isLead = false;
    parent->AddNewMember(member, false);
    // One draw after the other: the order of a call's arguments is each compiler's own.
    const float z = Random::Range(-offset, offset);
    const float x = Random::Range(-offset, offset);
    member->transform()->SetLocalPosition(pos + Vector3(x, 0, z));
    // This has to follow the placement, since the animation takes the height it finds as its end
    // height.
    member->StartUpAnimation();
}

void RoleControl::StartUpAnimation() {
    StartRoutine(UpAnimation(kPopUpSeconds));
}

Routine RoleControl::UpAnimation(float duration) {
    // The collider stays off for the whole rise, so the copy touches nothing until it stands at
    // its final height.
    if (m_collider) m_collider->SetEnabled(false);
    if (rb) rb->useGravity = false;
    float timer = 0;
    StartRoutine(SmokeFx(smokeFx, kSmokeSeconds));
    const float endY = transform()->localPosition().y;
    while (timer < duration) {
        timer += Time::deltaTime();
        // The position is read anew each frame and only y is replaced, so sideways movement by the
        // crowd survives. Halfway, at 0.15 s, the copy is 0.5 below `endY`.
        Vector3 p = transform()->localPosition();
        p.y = Lerp(endY - 1, endY, timer / duration);
        transform()->SetLocalPosition(p);
        co_await EndOfFrame{};
    }
    if (m_collider) m_collider->SetEnabled(true);
    Vector3 p = transform()->localPosition();
    p.y = endY;
    transform()->SetLocalPosition(p);
}

void RoleControl::ShowSmokeFx() {
    StartRoutine(SmokeFx(smokeFx, kSmokeSeconds));
}

Routine RoleControl::SmokeFx(Ref<GameObject> fx, float seconds) {
    if (!fx) co_return;
    fx->SetActive(true);
    co_await WaitSeconds{seconds};
    // The effect may have been destroyed during the wait, hence the second check.
    if (fx) fx->SetActive(false);
}
