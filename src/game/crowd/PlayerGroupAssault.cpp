// The finale: the crowd stops before the boss, the camera frames it, and the members are sent at it
// one by one at a cadence planned to end the assault within 1 to 3.6 s. Hidden members either step
// in as shown ones fall (when the crowd is strong enough) or are carried by the shown ones.
#include "crowd/PlayerGroupControl.h"

#include "characters/RoleControl.h"
#include "characters/boss/EnermyBoss.h"
#include "data/G.h"
#include "kit/PlayDisplay.h"
#include "level_objects/FixedFollowCamera.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tween.h"
#include "platform/util/Log.h"
#include "platform/util/NumberFormat.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
// Reached from 271 members up: 2.2 + 0.005172414 * 271 is just over 3.6.
constexpr float kLongestAssault = 3.6f;
constexpr float kCameraGlide = 0.6f;
constexpr float kCameraTilt = 17;
constexpr float kCameraTiltSeconds = 0.5f;
constexpr int kSpareSends = 5; // sends that achieve nothing, such as the lead's second turn
constexpr int kFinalBlowAtk = 100;
constexpr double kUnreachableHits = 1e6;
} // namespace

// Setting isFight switches LateUpdate from moving the markers to placing the camera, and ends the
// walks back into the formation. A null boss leaves the crowd running. The boss is told the number
// of shown members; hidden ones are not in that count.
void PlayerGroupControl::TargetShow(EnermyBoss* boss) {
    if (!boss) return;
    isFight = true;
    isMove = false;
    boss->SetCount(GetGroupCount());
    if (range) range->gameObject()->SetActive(false);
    currentboss = boss->transform();
    if (mainCamera) {
        // The camera leaves its parent with its world pose kept, and the follower's flag is
        // cleared, because from here on CameraFollow writes its position.
        mainCamera->SetParent(nullptr, true);
        if (auto* follow = mainCamera->gameObject()->GetComponent<FixedFollowCamera>())
            follow->isStart = false;
        // The reference point takes x and z from the rig and the height from the lead, so a lead
        // standing off to one side does not pull the framing sideways.
        const Vector3 rig =
            rotateMoveParent ? rotateMoveParent->transform()->position() : transform()->position();
        const float leadY = role ? role->transform()->position().y : rig.y;
        const Vector3 p{rig.x, leadY, rig.z};
        // CameraFollow subtracts the offset, so signs work in reverse: +4 in y ends with the
        // camera 4 lower, and -3 along its forward ends 3 closer. This must be set before the
        // glide starts, since LerpCameraOffset takes the current cameraOffset as its destination.
        cameraOffset = (p - mainCamera->position()) + Vector3(0, 4, 0) + mainCamera->forward() * -3.0f;
        // Boss minus camera is the offset that leaves the camera exactly where it stands, so the
        // glide begins without a jump.
        StartRoutine(LerpCameraOffset(boss->transform()->position() - mainCamera->position(), kCameraGlide));
        Tweens::Rotate(mainCamera, mainCamera->eulerAngles() + Vector3(-kCameraTilt, 0, 0),
                       kCameraTiltSeconds);
    }
    if (PlayDisplay* display = PlayDisplay::Current()) display->UpdateProgress(1.0f);
    StartRoutine(ImpactBoss(boss));
}

// Spreads bodies (SetNum) and hits (SetNumAtk) over the members about to be sent. With nobody
// hidden, just the equipped ones are raised to 2 hits, which matches the extra one that ImpactBoss
// counts for equipment. An empty group returns before the divisions by t.
void PlayerGroupControl::ShareOutAssault(std::vector<Ref<RoleControl>>& group, int maxAtkCount,
                                         int allAtkCout) {
    const int t = static_cast<int>(group.size());
    if (t == 0) return;
    if (currentHideRoles <= 0) {
        for (const Ref<RoleControl>& member : group)
            if (member && member->isEquipment()) member->SetNumAtk(2);
        return;
    }
    // Too few hits to kill: the whole crowd, hidden bodies included, is loaded onto the shown
    // members. With 300 shown and 450 hidden, total is 750, so q is 2 and the first 150 members
    // stand for 3.
    if (allAtkCout < maxAtkCount) {
        Log::Warning("杀不死boss");
        const int total = currentHideRoles + GetGroupCount();
        const int q = total / t;
        if (q > 1)
            for (const Ref<RoleControl>& member : group) {
                member->SetNum(q);
                member->SetNumAtk(allAtkCout / t);
            }
        for (int i = 0; i < total % t; ++i)
            group[i]->SetNum(group[i]->numRole + 1);
        for (int i = 0; i < allAtkCout % t; ++i)
            group[i]->SetNumAtk(group[i]->numAtk + 1);
        return;
    }
    // Enough hits to kill, an exact match included: hidden members step in through RepaceRole, and
    // the members share the hits the boss needs instead of the size of the crowd. For 700 hits and
    // 300 members q is 2 and the first 100 get 3, which makes 700.
    StartRoutine(RepaceRole(0.01f));
    Log::Warning("杀死boss");
    const int q = maxAtkCount / t;
    if (q > 1)
        for (const Ref<RoleControl>& member : group) {
            member->SetNum(q);
            member->SetNumAtk(q);
        }
    for (int i = 0; i < maxAtkCount % t; ++i) {
        group[i]->SetNum(group[i]->numRole + 1);
        group[i]->SetNumAtk(group[i]->numAtk + 1);
    }
}

// Plans the number of sends and the pause between them, shares out the hits, then sends members
// until the count is used up, the boss is dead or gone, or nobody is left. The boss is held as a
// Ref and tested again after each wait, as it may disappear meanwhile.
Routine PlayerGroupControl::ImpactBoss(EnermyBoss* target) {
    Ref<EnermyBoss> boss = target;
    const int members = GetGroupCount();
    float planned = std::min(kLongestAssault, 2.2f + 0.005172414f * static_cast<float>(members));
    // A crowd without attack could never kill the boss: it needs more hits than any crowd has.
    const double hits =
        roleAtk > 0 ? std::ceil(static_cast<double>(boss->GetMaxHp()) / roleAtk) : kUnreachableHits;
    // Rounded up, since a remainder of health needs one more hit: 1000 health at attack 3 takes
    // 334. The cap is applied before the cast so the value fits an int.
    int maxAtkCount = static_cast<int>(std::min(hits, kUnreachableHits));
    // Up to ten members ignore the health calculation: 5 hits, spread over one second.
    if (members <= 10) {
        maxAtkCount = 5;
        planned = 1;
    }
    // A copy, because ReduceMember erases from roleGroup while the assault is running.
    std::vector<Ref<RoleControl>> tempGroup = roleGroup;
    const int64_t startTime = G::GetTimeStamp();
    const int allAtkCout = members + currentEquipment() + currentHideRoles + equipmentHideRoles;
    ShareOutAssault(tempGroup, maxAtkCount, allAtkCout);
    int curAtkCount = 0;
    // 100 members against 334 hits give 100 sends over 2.72 s, about 0.027 s apart. 300 members
    // against 50 hits give 50 sends over 3.6 s, 0.072 s apart.
    int impactCount = std::min(static_cast<int>(tempGroup.size()), maxAtkCount);
    const float currentDelay = impactCount > 0 ? planned / static_cast<float>(impactCount) : planned;
    Log::Warning("impactCount :" + std::to_string(impactCount));
    Log::Warning("duration :" + FormatPlain(planned));
    Log::Warning("currentDelay :" + FormatPlain(currentDelay));
    if (role) role->ImpactBoss(boss.get(), 0);
    // Added after the delay is worked out, so the spare sends do not quicken the cadence. The lead
    // has just gone, yet is still in tempGroup and will come up again.
    impactCount += kSpareSends;

    auto sendLast = [&] {
        if (tempGroup.empty()) return;
        Ref<RoleControl> next = tempGroup.back();
        tempGroup.pop_back();
        // A member that died since the plan was made (hidden, and perhaps back in the pool by now)
        // is not sent: sending it would wake a pooled body that the pool may hand out again.
        if (next && boss && next->gameObject()->activeSelf()) next->ImpactBoss(boss.get(), currentDelay);
        // A skipped member uses up a send too, while an empty list returns above without counting.
        ++curAtkCount;
    };
    while (curAtkCount < impactCount && boss && !boss->isDie) {
        // The plan's list can run out before the sends do. It is refilled from the children not
        // yet flagged isImpact, which picks up members that joined after the copy was made.
        if (tempGroup.empty())
            for (RoleControl* c : gameObject()->GetComponentsInChildren<RoleControl>())
                if (!c->isImpact) tempGroup.push_back(c);
        float wait = currentDelay;
        sendLast();
        // When a frame lasts longer than the cadence, one send per pass would fall behind the
        // plan, so k more go at once. At 0.033 s per frame and a delay of 0.01 s, k is 3: four
        // sends, then a wait of 0.025 s.
        const int k = static_cast<int>(std::floor(Time::deltaTime() / currentDelay));
        for (int i = 0; i < k; ++i)
            sendLast();
        if (k >= 2) wait = currentDelay * std::min(static_cast<float>(k), 2.5f);
        co_await WaitSeconds{wait};
        if (GetGroupCount() == 0 && currentHideRoles == 0) break;
    }
    Log::Warning("curImpact Count : " + std::to_string(curAtkCount));
    Log::Warning("经过时间 ：秒" + FormatPlain(static_cast<float>(G::GetTimeStamp() - startTime) / 1000.0f));
    // The crowd had hits to spare but the boss still stands, so the first remaining member is sent
    // with a final blow. Equal numbers do not qualify.
    if (maxAtkCount < allAtkCout && boss && !boss->isDie && !roleGroup.empty() && roleGroup.front()) {
        roleGroup.front()->SetNumAtk(kFinalBlowAtk);
        roleGroup.front()->ImpactBoss(boss.get(), 0);
    }
}

// isVictory has to be set before UpdateText, which then counts the child nodes instead of
// roleGroup. The camera part needs the boss remembered by TargetShow.
void PlayerGroupControl::Victory() {
    isMove = false;
    isVictory = true;
    UpdateText();
    for (RoleControl* member : gameObject()->GetComponentsInChildren<RoleControl>())
        member->Dance();
    if (!mainCamera || !currentboss) return;
    // The offset is subtracted, so this raises the camera by 8 and the next line pulls it back by
    // 20. Both are in place before the glide, which reads cameraOffset as its destination.
    cameraOffset += Vector3(0, -8, 0);
    cameraOffset += mainCamera->forward() * 20.0f;
    StartRoutine(LerpCameraOffset(currentboss->position() - mainCamera->position(), kCameraGlide));
    Tweens::Rotate(mainCamera, mainCamera->eulerAngles() + Vector3(kCameraTilt, 0, 0), kCameraTiltSeconds);
}

// With isMove cleared, AddNewMember no longer sets newcomers walking.
void PlayerGroupControl::ShowFail() {
    if (centerTarget) centerTarget->gameObject()->SetActive(false);
    if (range) range->gameObject()->SetActive(false);
    isMove = false;
}
