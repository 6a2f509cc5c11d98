// The character's set-up, its per-frame step, its animation states and joining a crowd.
#include "characters/RoleControl.h"

#include "characters/LookDress.h"
#include "characters/RoleAnimationEvent.h"
#include "kit/GroupControlBase.h"
#include "platform/animation/Animator.h"
#include "platform/frame/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
// Each side's members sit on their own layer, so the collision matrix decides who can touch whom.
constexpr std::string_view LayerName(RoleType type) {
    // The neutral side's layer is "Neutral", while the tag that JoinGroup sets for it is "None".
    return type == RoleType::None ? std::string_view("Neutral") : RoleTypeName(type);
}
} // namespace

void RoleControl::Awake() {
    animator_ = GetComponentInChildren<Animator>(true);
    rb = GetComponent<Rigidbody>();
    m_collider = GetComponent<CapsuleCollider>();
    if (rb) rb->useGravity = false;
    if (m_collider) m_collider->isTrigger = true;
}

// The search starts at the parent node and runs on each enabling, so a character enabled outside a
// crowd ends up with a null `parent`.
void RoleControl::OnEnable() {
    if (smokeFx) smokeFx->SetActive(false);
    const Transform* up = transform()->parent();
    parent = up ? up->gameObject()->GetComponentInParent<GroupControlBase>() : nullptr;
}

void RoleControl::Start() {
    moveSpeed = 20;
    invincibleTimer = 0;
    invincibleDuration = 1;
    if (dieFx) dieFx->SetActive(false);
    for (const auto& item : EquipmentList)
        if (item) item->SetActive(false);
    if (wear) wear->SetActive(false);
    // Slightly different playback rates keep a crowd from moving in lockstep.
    if (animator_) animator_->speed += Random::Range(-0.05f, 0.1f);
}

void RoleControl::Update() {
    // The comparison is strict: with a duration of 1 and frames of 0.25 s, the fourth frame
    // reaches exactly 1 and the fifth ends the protection. Clearing the timer gives the next grant
    // its full length.
    if (isInvincible) {
        invincibleTimer += Time::deltaTime();
        if (invincibleTimer > invincibleDuration) {
            isInvincible = false;
            invincibleTimer = 0;
        }
    }
    // The countdown above still runs for a dancer, but the chase, the height clamp and the drop
    // pinning below do not.
    if (status == AnimationStatus::Dance) return;
    if (isFight && roleType != RoleType::Player) FightChase();

    Transform& t = *transform();
    // The slope correction comes before the clamp, which overwrites the height again unless
    // `isUpDown` is set.
    if (isUPSlope && parent) t.SetLocalPosition(parent->ResetPostion(t.localPosition()));
    if (!isUpDown && roleType == RoleType::Player && !isFight && parent) {
        Vector3 p = t.localPosition();
        p.y = parent->LimitCenterY();
        t.SetLocalPosition(p);
    }
    // World x and z are rewritten each frame while y is left alone, so the fall itself stays with
    // the rigid body.
    if (isDrop) t.SetPosition({DropPos.x, t.position().y, DropPos.z});
}

void RoleControl::LateUpdate() {
    // Dance is called every frame once the boss is dead. Its first call clears `isFinallyMove`, so
    // coming before the check below it stops a charge in that same frame.
    if (boss && boss->isDie) Dance();
    if (isFinallyMove) FinalMove();
}

void RoleControl::Trigger(const std::string& name) {
    if (animator_) animator_->SetTrigger(name);
}

void RoleControl::StartMove() {
    if (status == AnimationStatus::Dance) return;
    isMove = true;
    if (animationEvent) animationEvent->isCanAtk = true;
    Trigger("Run");
    status = AnimationStatus::Run;
}

// A dancer only loses `isMove`. For the others the zero speed lasts until something sets it again,
// and FightChase would not advance meanwhile.
void RoleControl::StopMove() {
    isMove = false;
    if (status == AnimationStatus::Dance) return;
    moveSpeed = 0;
    status = AnimationStatus::Idle;
    Trigger("Idle");
}

void RoleControl::Dance() {
    // The upper bound is exclusive, so the trigger is "Dance1" or "Dance2".
    auto randomDance = [] { return "Dance" + std::to_string(Random::Range(1, 3)); };
    if (status != AnimationStatus::Dance) {
        isFinallyMove = false;
        Trigger(randomDance());
        status = AnimationStatus::Dance;
    } else if (animationEvent && animationEvent->isCanAtk) {
        // The clip that just ended raised the flag: start another dance.
        Trigger(randomDance());
        // Lowering the flag limits each ended clip to one new trigger, although LateUpdate calls
        // this every frame.
        animationEvent->isCanAtk = false;
    }
}

void RoleControl::JoinGroup(RoleType type, Vector3 curAngle, const std::string& appearance,
                            const std::shared_ptr<const Prefab>& dieFxTemplate, float atkValue) {
    // A character already on this side skips the whole block and keeps its material, attack value,
    // rotation and death effect. One from the pool has type None after Renew, so joining either
    // crowd runs it.
    if (type != roleType) {
        if (dieFxTemplate) {
            // The previous effect stays behind as a hidden child.
            GameObject* fx = Instantiate(*dieFxTemplate, transform());
            fx->SetActive(false);
            dieFx = fx;
        } else {
            Log::Error("RoleControl.JoinGroup: no death effect template for '" + gameObject()->name() +
                       "'; keeping the current one");
        }
        WearLook(nullptr);
        gameObject()->SetTag(std::string(RoleTypeName(type)));
        // A layer name that is not defined gives a negative index, and the character then keeps
        // its present layer.
        if (const int layer = LayerMask::NameToLayer(LayerName(type)); layer >= 0)
            gameObject()->SetLayer(layer);
        roleType = type;
        transform()->SetEulerAngles(curAngle);
        bodyMaterial = appearance;
        m_atk = atkValue;
    }
    isLead = false;
    // This tests the type after the block above, so a new player member becomes solid too. Awake
    // made the collider a trigger.
    if (roleType == RoleType::Player && m_collider) m_collider->isTrigger = false;
}

void RoleControl::SetRole(const std::string& curmesh, const std::string& curmaterial) {
    bodyMesh = curmesh;
    bodyMaterial = curmaterial;
}

// The world position is kept while moving under the crowd. A null group only clears the pointer
// and leaves the node where it hangs.
void RoleControl::SetParent(GroupControlBase* group) {
    parent = group;
    if (group) transform()->SetParent(group->transform(), true);
}

void RoleControl::WearLook(const CrowdLook* look) {
    if (CharacterModel* model = body ? body->GetComponent<CharacterModel>() : nullptr)
        DressInLook(*model, lookItems, look);
}

// Taking over the previous lead's rotation keeps the heading when the lead changes. A dead
// character is left untouched, so it cannot become lead.
void RoleControl::Lead(bool lead, Transform* lastLead) {
    if (isDie) return;
    isLead = lead;
    if (lastLead) transform()->SetRotation(lastLead->rotation());
}
