/*
 * Runs a level from start to result. Awake collects the crowd, boss and enemy groups that the
 * later steps use, and GameStart sets the crowd going and gives the boss its values. Victory or
 * JudeJugeVictoryOrDefeat then settles the outcome in isSuccess and schedules ShowResult_, which
 * hands it to the game manager with the crowd count. Both set isShowResult, which stops any later
 * defeat check.
 */
#include "flow/LevelControl.h"

#include "characters/boss/EnermyBoss.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "level_objects/TreasureChest.h"
#include "services/AudioManager.h"

using namespace platform;

namespace {
constexpr float kChestDelay = 2, kCelebrateDelay = 3, kVictoryResultDelay = 4.7f;
constexpr float kDefeatResultDelay = 1;

std::vector<Ref<EnermyGroup>> ActiveEnemyGroups(const GameObject& root) {
    std::vector<Ref<EnermyGroup>> groups;
    for (EnermyGroup* group : root.GetComponentsInChildren<EnermyGroup>())
        groups.push_back(group);
    return groups;
}
} // namespace

void LevelControl::Awake() {
    player = GetComponentInChildren<PlayerGroupControl>();
    boss = GetComponentInChildren<EnermyBoss>();
    enermyGroup = ActiveEnemyGroups(*gameObject());
}

void LevelControl::Start() {
    finalPlayerCount = 1;
    if (celebrate) celebrate->SetActive(false);
}

void LevelControl::GameStart() {
    if (player) player->GameStart();
    // The boss record is looked up by the manager's curLevel, so without a manager the boss keeps
    // the values it has.
    if (GameManager* manager = GameManager::instance(); manager && boss)
        boss->InitBossValue(G::dc().gd.GetBossData(manager->curLevel));
}

void LevelControl::StartFinallyShow() {
    // Checked first because both the boss action and the crowd's target need a boss.
    if (!boss) return;
    boss->StartAction(false);
    if (player) player->TargetShow(boss.get());
}

void LevelControl::Victory() {
    isSuccess = true;
    if (player) player->Victory();
    isShowResult = true;
    // All three delays count from this moment, not from each other: chest at 2 seconds,
    // celebration at 3, result at 4.7.
    Invoke(&LevelControl::ShowChest, kChestDelay, "ShowChest");
    Invoke(&LevelControl::Celebrate_, kCelebrateDelay, "Celebrate_");
    Invoke(&LevelControl::ShowResult_, kVictoryResultDelay, "ShowResult_");
}

void LevelControl::JudeJugeVictoryOrDefeat() {
    // A remaining crowd or a dead boss rules out defeat. A missing player counts as an empty
    // crowd, and a missing boss does not prevent the defeat.
    if (isShowResult || (player && player->GetGroupCount() != 0) || (boss && boss->isDie)) return;
    isSuccess = false;
    isShowResult = true;
    if (player) player->ShowFail();
    if (AudioManager* audio = AudioManager::instance()) audio->Lose();
    if (boss) boss->Victroy();
    // Searched afresh rather than read from enermyGroup, so the groups are those in the layout
    // now, not those found in Awake.
    for (const Ref<EnermyGroup>& group : ActiveEnemyGroups(*gameObject()))
        if (group) group->Victory();
    Invoke(&LevelControl::ShowResult_, kDefeatResultDelay, "ShowResult_");
}

PlayerCrowd* LevelControl::Player() const {
    return player.get();
}

void LevelControl::RecordFightCount() {
    // The first count stays: if 12 were recorded earlier, the call from ShowResult_ leaves 12 even
    // when the crowd has shrunk since.
    if (isRecordFinalCount) return;
    finalPlayerCount = player ? player->GetGroupCount() : 0;
    isRecordFinalCount = true;
}

void LevelControl::UpdatePlayerGroup() {
    if (player) player->UpdateGroup(false);
}

void LevelControl::UpdateBossValue(bool isShow) {
    if (boss) boss->UpdateShowDecimalBlood(isShow);
}

void LevelControl::AddRole() {
    if (player) player->AddRoleGM();
}

void LevelControl::ShowChest() {
    if (chest) chest->Show();
}

void LevelControl::Celebrate_() {
    if (celebrate) celebrate->SetActive(true);
}

void LevelControl::ShowResult_() {
    RecordFightCount();
    if (GameManager* manager = GameManager::instance())
        manager->ShowResult(isSuccess, finalPlayerCount, finalEnermyCount);
}
