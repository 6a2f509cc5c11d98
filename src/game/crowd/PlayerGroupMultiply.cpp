// Doors multiply the crowd up to the display limit; what does not fit is kept as hidden members,
// who step in one at a time to replace losses. Equipment arms shown and hidden members alike.
#include "crowd/PlayerGroupControl.h"

#include "characters/RoleControl.h"
#include "kit/GameAudio.h"
#include "kit/GameHost.h"
#include "kit/PlayDisplay.h"
#include "platform/device/HapticsDevice.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
constexpr float kDoorSpeed = 15;          // the crowd slows down in the door ...
constexpr float kDoorSlowSeconds = 0.15f; // ... for this long
constexpr float kFirstCopyDelay = 0.01f;
constexpr float kCopyInterval = 0.05f;
} // namespace

void PlayerGroupControl::MultipleGroup(int times) {
    if (isMultiple) return;
    isMultiple = true;
    if (GameAudio* audio = GameAudio::instance()) audio->Equip();
    const int n = GetGroupCount();
    moveSpeedForward = kDoorSpeed;
    // Scheduled before the factor is checked, so a door that adds nobody still slows the crowd and
    // gets its speed back. RenewSpeed sets currentMoveSpeed, not the speed held before the door.
    Invoke(&PlayerGroupControl::RenewSpeed, kDoorSlowSeconds, "RenewSpeed");
    const int add = times - 1;
    if (add <= 0) {
        // Doors are meant to carry 2 or more; a smaller factor adds nobody.
        Log::Warning("PlayerGroupControl.MultipleGroup: door factor " + std::to_string(times) +
                     " adds no member");
        return;
    }
    if (n < limitMaxRoles) {
        const int free = limitMaxRoles - n;
        // The first q members make all their copies and the next one makes r. With a limit of 45,
        // 20 members and a factor of 3, add is 2 and free is 25: 12 members make 2 copies each and
        // the 13th makes 1.
        const int q = free / add, r = free % add;
        multiplied_.assign(roleGroup.begin(), roleGroup.end()); // copies made below do not multiply
        bool full = false;
        for (int i = 0; i < n; ++i) {
            RoleControl* member = multiplied_[i].get();
            if (!member) continue;
            if (full) {
                member->ShowSmokeFx();
                currentHideRoles += add;
            } else if (i < q) {
                StartRoutine(MultipleRole(member, times));
            } else {
                // Fills the crowd up to exactly the limit.
                StartRoutine(MultipleRole(member, r + 1));
                full = true;
            }
        }
    } else {
        for (const Ref<RoleControl>& member : roleGroup)
            if (member) member->ShowSmokeFx();
        // Hidden members multiply too: 50 shown and 10 hidden at a factor of 2 add 60, leaving 70
        // hidden and 120 in all.
        currentHideRoles += add * (n + currentHideRoles);
    }
    Supplement();
    if (PlayDisplay* display = PlayDisplay::Current()) display->ShowJoin();
    UpdateCameraZ();
}

// Makes times - 1 copies, one per interval, so a factor of 1 makes none. The member and the range
// are checked again after each wait, as either may be gone by then.
Routine PlayerGroupControl::MultipleRole(Ref<RoleControl> member, int times) {
    co_await WaitSeconds{kFirstCopyDelay};
    for (int i = 0; i < times - 1; ++i) {
        if (!member || !range) co_return;
        const Vector3 centre = range->localPosition();
        const Vector3 slot = RandomRaduisPosition(centre, 0.8f, 5, angleCount, true);
        member->MultipleRole({slot.x, centre.y, slot.z}, 0.5f);
        co_await WaitSeconds{kCopyInterval};
    }
}

void PlayerGroupControl::HideRoleRepace() {
    if (currentHideRoles < 1 || GetGroupCount() >= limitMaxRoles) return;
    // Both hidden counts change only after the pool has given a member, so an empty pool loses
    // nobody.
    RoleControl* member = TakeFromPool();
    if (!member) return;
    AddNewMember(member, true);
    const float y = range ? range->localPosition().y : 0;
    member->transform()->SetLocalPosition({Random::Range(-7.0f, 7.0f), y, Random::Range(-5.0f, 2.0f)});
    member->StartMove();
    member->isLead = false;
    --currentHideRoles;
    if (equipmentHideRoles >= 1) {
        member->GainEquipment();
        --equipmentHideRoles;
    }
}

Routine PlayerGroupControl::RepaceRole(float delay) {
    // While the crowd is full HideRoleRepace does nothing and the loop keeps asking every delay
    // seconds, until no hidden member is left.
    while (currentHideRoles > 0) {
        HideRoleRepace();
        co_await WaitSeconds{delay};
    }
}

void PlayerGroupControl::GroupGainEquipment() {
    if (GameHost* host = GameHost::instance(); host && host->IsHapticsOn())
        HapticsDevice::Current().Vibrate(HapticPattern::Success);
    if (GameAudio* audio = GameAudio::instance()) audio->Equip();
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->GainEquipment();
    // Assigned, not added: everyone hidden now counts as armed. Members hidden by a later door
    // raise only currentHideRoles and so step in unarmed once this count is used up.
    equipmentHideRoles = currentHideRoles;
}

int PlayerGroupControl::currentEquipment() const {
    int armed = 0;
    for (const Ref<RoleControl>& member : roleGroup)
        if (member && member->isEquipment()) ++armed;
    return armed;
}

void PlayerGroupControl::AddRoleGM() {
    if (!role || !range) return;
    role->MultipleRole(RandomRaduisPosition(range->localPosition(), 0.8f, 4, angleCount, true), 0.2f);
    UpdateRangeShow(GetGroupCount());
}
