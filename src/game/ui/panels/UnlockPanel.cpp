/*
 * Works out which item is being unlocked and animates the cover over its icon. Each activation
 * first moves two stored counters past the items already behind the player, then sets the cover to
 * where the previous level left it and starts a routine that shrinks it to this level's value. The
 * counters advance together, one counting finished items and the other holding the current item's
 * key, so they must not be changed separately.
 */
#include "ui/panels/UnlockPanel.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Time.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {
constexpr float kCoverSeconds = 0.5f;
std::string IconOf(const UnlockData& item) {
    return "UI/office_icon/" + item.name;
}
} // namespace

void UnlockPanel::OnEnable() {
    InitPrgress();
}

void UnlockPanel::InitPrgress() {
    const auto& table = G::dc().gd.unlockDict;
    GameManager* manager = GameManager::instance();
    const int cur = manager ? manager->curLevel : 1;
    int key = 0;
    const UnlockData* item = nullptr;
    // Items whose level has been passed are counted off first, as many as this level passes.
    for (;;) {
        const int count = PlayerPrefs::GetInt(G::UNLOCKCOUNT, 0);
        // Every item has been counted off, so nothing is left to show.
        if (count == static_cast<int>(table.size())) {
            gameObject()->SetActive(false);
            return;
        }
        key = PlayerPrefs::GetInt(G::UNLOCKRECORD, 1);
        recordId = key;
        const auto it = table.find(key);
        if (it == table.end()) {
            Log::Error("UnlockPanel: the unlock table has no item " + std::to_string(key) +
                       " (unlock_record); panel hidden");
            gameObject()->SetActive(false);
            return;
        }
        item = &it->second;
        // An item that unlocks on this very level stays current and is counted off only on a later
        // one. With unlock levels 3 and 8, level 5 passes the first item and stops at the second.
        if (cur <= item->unlockLevel) break;
        PlayerPrefs::SetInt(G::UNLOCKCOUNT, count + 1);
        PlayerPrefs::SetInt(G::UNLOCKRECORD, key + 1);
    }
    const auto previous = table.find(key - 1);
    // The first item has none before it, so its progress is measured from level 0.
    const int prev = key > 1 && previous != table.end() ? previous->second.unlockLevel : 0;
    const float span = static_cast<float>(item->unlockLevel - prev);
    // The span is a divisor below, so equal or falling unlock levels stop here.
    if (span <= 0) {
        Log::Error("UnlockPanel: items " + std::to_string(key - 1) + " and " + std::to_string(key) +
                   " unlock at the same level; the unlock levels must grow");
        return;
    }
    // The fill as it stood one level earlier. Between unlock levels 3 and 8, level 5 starts at 1 -
    // 1/5 = 0.8, and the call at the end takes it to 1 - 2/5 = 0.6.
    if (cur > 1 && unlockProgress) unlockProgress->SetFillAmount(1 - (cur - prev - 1) / span);
    Log::Info("unlock.name :" + item->name);
    if (unlockImg) unlockImg->sprite = IconOf(*item);
    if (cur < item->unlockLevel) {
        if (UnlockText) UnlockText->text = std::to_string(item->unlockLevel - cur) + " LEVELS";
        if (lockObj) lockObj->SetActive(false);
    }
    // On the unlocking level the cover runs down to 0, and the lock previews the following item,
    // or hides if this is the last.
    if (cur == item->unlockLevel) {
        if (unlockTipTextobj) unlockTipTextobj->SetActive(false);
        if (const auto next = table.find(key + 1); next != table.end()) {
            if (lockObj) lockObj->SetActive(true);
            if (lockImg) lockImg->sprite = IconOf(next->second);
            if (nextUnlockText)
                nextUnlockText->text = std::to_string(next->second.unlockLevel - cur) + " LEVELS";
        } else if (lockObj) {
            lockObj->SetActive(false);
        }
    }
    ShowUnlock(1 - (cur - prev) / span);
}

void UnlockPanel::ShowUnlock(float currentProgress) {
    if (unlockProgress && gameObject()->activeInHierarchy()) StartRoutine(Cover(currentProgress));
}

Routine UnlockPanel::Cover(float target) {
    // Starts from the fill set just before, so the cover moves on without a jump.
    const float s = unlockProgress->fillAmount;
    for (float timer = 0; timer < kCoverSeconds;) {
        timer += Time::deltaTime();
        // Checked again every frame because the image may go while the routine waits. The clamp
        // keeps a long last frame from overshooting.
        if (unlockProgress) unlockProgress->SetFillAmount(s + (target - s) * Clamp01(timer / kCoverSeconds));
        co_await EndOfFrame{};
    }
    if (unlockProgress) unlockProgress->SetFillAmount(target);
}
