// What a character does when its volume meets a tagged object. Entry checks run in a fixed order;
// the first four may fall through to the next, the rest end the handling.
#include "characters/Equipment.h"
#include "characters/RoleControl.h"
#include "kit/GameAudio.h"
#include "kit/GroupControlBase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {
constexpr float kDropDieAfter = 1;
constexpr float kUpSlopeLift = 0.1f;
constexpr float kDownSlopeDrop = 0.08f;

// A tagged object without the piece its tag promises is a fault of the level asset.
template <class T> T* Expect(GameObject& other, const char* piece) {
    T* found = other.GetComponent<T>();
    if (!found) Log::Error("'" + other.name() + "' is tagged '" + other.tag() + "' but has no " + piece);
    return found;
}
} // namespace

void RoleControl::OnTriggerEnter(Collider& otherVolume) {
    GameObject& other = *otherVolume.gameObject();
    const std::string tag = other.tag(); // a copy: collecting a figure retags it
    if (tag == "Role" && isMove) TouchRole(other);
    if (roleType == RoleType::Enermy && tag == "Player") TouchPlayer(other);
    if (tag == "Multiple" && isLead) TouchDoor(other);
    if (tag == "AddSpeed" && isLead) TouchSpeedPad(other);

    if (tag == "Equipment")
        TouchEquipment(other);
    else if (tag == "Target")
        TouchTarget(other);
    else if (tag == "Trap")
        TouchTrap();
    else if (tag == "Drop")
        TouchDrop();
    else if (tag == "DropTrap")
        DropDie();
    else if (tag == "+90Collider")
        TouchTurn(other, true);
    else if (tag == "-90Collider")
        TouchTurn(other, false);
    else
        TouchSlope(tag);
}

void RoleControl::OnTriggerStay(Collider& otherVolume) {
    GameObject& other = *otherVolume.gameObject();
    const std::string tag = other.tag(); // a copy: collecting a figure retags it
    if (tag == "EnermyBoss" && boss && !boss->isDie) {
        // An armed charger loses its item first and strikes on the next step.
        if (!isEquipment()) HarmBoss();
        Die(false);
    } else if (tag == "+90Collider") {
        TouchTurn(other, true);
    } else if (tag == "-90Collider") {
        TouchTurn(other, false);
    }
}

void RoleControl::TouchRole(GameObject& other) {
    RoleControl* m = Expect<RoleControl>(other, "RoleControl");
    if (!m || !parent) return;
    if (m->roleType == RoleType::None) {
        // Figures picked up, not copies made by a door, which has a sound of its own.
        if (GameAudio* audio = GameAudio::instance()) audio->Join();
        if (!m->parent)
            parent->AddNewMember(m, false);
        else
            m->parent->GroupJoin(parent.get()); // a standing group hands over all its figures
    } else if (m->roleType != roleType) {
        if (isFight) {
            Die(false);
            m->Die(false);
        } else {
            parent->StartFight();
            if (m->parent) m->parent->StartFight();
        }
    }
}

void RoleControl::TouchPlayer(GameObject& other) {
    RoleControl* m = Expect<RoleControl>(other, "RoleControl");
    Die(false);
    if (m) m->Die(false); // an armed player member only loses its item
}

void RoleControl::TouchDoor(GameObject& other) {
    MultiplierDoor* door = Expect<MultiplierDoor>(other, "multiplier door");
    if (!door) return;
    const int times = door->GetMutiple(); // 0 after the first call: each door counts once
    if (parent) parent->MultipleGroup(times);
}

void RoleControl::TouchSpeedPad(GameObject& other) {
    SpeedPad* pad = Expect<SpeedPad>(other, "speed pad");
    if (pad && parent) parent->AddSpeedBuff(pad->duration, pad->addSpeedMul);
}

void RoleControl::TouchEquipment(GameObject& other) {
    if (Equipment* pickup = Expect<Equipment>(other, "Equipment")) pickup->BePickUp();
    if (parent) parent->GroupGainEquipment();
}

void RoleControl::TouchTarget(GameObject& other) {
    other.SetActive(false); // the finale starts once
    if (!CallInParents(*gameObject(), "StartFinallyShow"))
        Log::Error("'" + gameObject()->name() + "' reached the Target with no level controller above it");
}

void RoleControl::TouchTrap() {
    if (parent) parent->Shake();
    Die(true);
}

void RoleControl::TouchDrop() {
    isUpDown = true;
    isDrop = true;
    DropPos = transform()->position();
    DropStatus();
    if (rb) rb->useGravity = true;
    Invoke(&RoleControl::DropDie, kDropDieAfter, "DropDie");
    if (parent) parent->ReduceMember(this);
    transform()->SetParent(nullptr, true); // the crowd no longer carries it along
}

void RoleControl::TouchTurn(GameObject& other, bool clockwise) {
    // The "+90Collider" may sit anywhere below its turn; the "-90Collider" is a direct child of it.
    TurnVolumes* turn = nullptr;
    if (clockwise)
        turn = other.GetComponentInParent<TurnVolumes>();
    else if (Transform* holder = other.transform()->parent())
        turn = holder->gameObject()->GetComponent<TurnVolumes>();
    if (!turn || !turn->leftTurn || !turn->rightTurn || !turn->center) {
        Log::Error("'" + other.name() + "' is tagged '" + other.tag() + "' but has no ground turn");
        return;
    }
    const Vector3 left = turn->leftTurn->position();
    const Vector3 right = turn->rightTurn->position();
    const Vector3 center = turn->center->position();
    if (parent) {
        if (clockwise)
            parent->RotateDiretion(right, left, center, 90);
        else
            parent->RotateDiretion(left, right, center, -90);
    }
    turn->Hide();
}

void RoleControl::TouchSlope(const std::string& tag) {
    Vector3 p = transform()->localPosition();
    if (isUPSlope && tag == "DownCollider") {
        isUPSlope = false;
        isUpDown = false;
        p.y -= kDownSlopeDrop;
    } else if (!isUPSlope && tag == "UpCollider") {
        isUpDown = true;
        isUPSlope = true;
        p.y += kUpSlopeLift;
    } else {
        return;
    }
    transform()->SetLocalPosition(p);
}
