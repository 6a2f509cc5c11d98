// A layout meets its map record: door factors and enemy crowd sizes, in layout order.
#include "flow/LevelControl.h"

#include "characters/groups/EnermyGroup.h"
#include "level_objects/Mutiple.h"
#include "platform/util/Log.h"

#include <algorithm>

using namespace platform;

namespace {
// Seconds between two groups' spawns: with four groups the last starts about 0.15 seconds after
// the first.
constexpr float kSpawnInterval = 0.05f;
} // namespace

void LevelControl::InitMapData(const MapData& map) {
    InitMultipleDoor(map.multipleDoors);
    InitEnemyGroupCount(map.enermyGroups);
}

void LevelControl::InitMultipleDoor(const std::vector<int>& multiples) {
    const std::vector<Mutiple*> doors = gameObject()->GetComponentsInChildren<Mutiple>();
    // A mismatch is only logged, and pairing goes on by index up to the shorter list: three doors
    // with two factors set the first two doors and leave the third as the layout made it.
    if (doors.size() != multiples.size()) Log::Error("当前关卡翻倍门数据错误！！！！");
    for (size_t i = 0; i < std::min(doors.size(), multiples.size()); ++i)
        doors[i]->IninDoor(multiples[i]);
}

void LevelControl::InitEnemyGroupCount(const std::vector<int>& enermyCounts) {
    if (enermyGroup.size() != enermyCounts.size()) Log::Error("当前关卡敌人数据错误！！！！");
    for (size_t i = 0; i < std::min(enermyGroup.size(), enermyCounts.size()); ++i)
        if (enermyGroup[i]) enermyGroup[i]->enermyCount = enermyCounts[i];
    // Started after the sizes are written, since the routine calls Spawner on the same groups.
    StartRoutine(SpawnerEnermy());
}

Routine LevelControl::SpawnerEnermy() {
    for (size_t i = 0; i < enermyGroup.size(); ++i) {
        // The reference is read again after each wait, as a group may be destroyed meanwhile.
        if (EnermyGroup* group = enermyGroup[i].get()) group->Spawner();
        co_await WaitSeconds{kSpawnInterval};
    }
}
