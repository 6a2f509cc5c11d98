/*
 * Copies the record lists into id indexes and answers level and boss queries by 1-based position,
 * without consulting those indexes.
 */
#include "data/GameData.h"

#include "data/TableLookup.h"

namespace {

// The index holds copies, so a record changed in its list later shows up here only after another
// Init.
template <class Record> void IndexById(const std::vector<Record>& records, std::map<int, Record>& index) {
    index.clear();
    for (const Record& record : records)
        index.insert_or_assign(record.id, record);
}

} // namespace

void GameData::Init() {
    IndexById(levels, levelDict);
    IndexById(mapDatas, mapDict);
    IndexById(unlock, unlockDict);
}

LevelData GameData::GetLevelData(int curLevel) const {
    if (curLevel < 1 || curLevel > static_cast<int>(levels.size())) return FakeLevelData(curLevel);
    return levels[curLevel - 1];
}

LevelData GameData::FakeLevelData(int) const {
    return LevelData{};
}

BossData GameData::GetBossData(int curLevel) const {
    return ClampedEntry(bossDatas, curLevel);
}
