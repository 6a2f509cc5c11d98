/*
 * Finds the crowd and boss below it, passes calls on to the crowd, and turns the end of a level
 * into delayed calls. Victory and defeat share isShowResult, so once either is decided a later
 * defeat check does nothing.
 */
#include "flow/LevelControl.h"

#include "characters/LevelPieces.h"
#include "crowd/PlayerGroupControl.h"

namespace {
constexpr float kDefeatResultDelay = 1;
constexpr float kChestDelay = 2, kCelebrateDelay = 3, kVictoryResultDelay = 4.7f;
} // namespace

void LevelControl::Awake() {
    player = GetComponentInChildren<PlayerGroupControl>();
    boss = GetComponentInChildren<BossTarget>();
}

void LevelControl::Start() {
    finalPlayerCount = 1;
    if (celebrate) celebrate->SetActive(false);
}

void LevelControl::GameStart() {
    if (player) player->GameStart();
}

void LevelControl::Victory() {
    isSuccess = true;
    isShowResult = true;
    Invoke(&LevelControl::ShowChest, kChestDelay, "ShowChest");
    Invoke(&LevelControl::Celebrate_, kCelebrateDelay, "Celebrate_");
    Invoke(&LevelControl::ShowResult_, kVictoryResultDelay, "ShowResult_");
}

// A missing crowd counts as an empty one, and a missing boss does not prevent defeat.
void LevelControl::JudeJugeVictoryOrDefeat() {
    if (isShowResult || (player && player->GetGroupCount() != 0) || (boss && boss->isDie)) return;
    isSuccess = false;
    isShowResult = true;
    Invoke(&LevelControl::ShowResult_, kDefeatResultDelay, "ShowResult_");
}

// The first call fixes the count: recorded at 12 members, it stays 12 even if the crowd has shrunk
// to 5 when ShowResult_ calls again.
void LevelControl::RecordFightCount() {
    if (isRecordFinalCount) return;
    finalPlayerCount = player ? player->GetGroupCount() : 0;
    isRecordFinalCount = true;
}

void LevelControl::UpdatePlayerGroup() {
    if (player) player->UpdateGroup(false);
}

void LevelControl::AddRole() {
    if (player) player->AddRoleGM();
}

void LevelControl::ShowChest() {}

void LevelControl::Celebrate_() {
    if (celebrate) celebrate->SetActive(true);
}

void LevelControl::ShowResult_() {
    RecordFightCount();
}
