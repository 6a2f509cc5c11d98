/*
 * Maps the keys of the configuration document to the fields of the records, one ReadRecord
 * overload per record type. Each overload hands its keys and fields to the JsonReader, which does
 * the conversion and holds the error state that the overloads share. The overload for GameData is
 * the root and names the tables and sub-records that the others describe. Checks on a table's
 * content follow the reads that fill it.
 */
#include "data/ConfigSchema.h"

using Json = nlohmann::json;

namespace {

template <class Entry>
void RequireEntries(JsonReader& reader, const std::vector<Entry>& table, std::string_view key) {
    // Skipped once the reader has failed: a table may then be empty merely because its read did
    // not succeed, and the earlier error is the one to report.
    if (reader.ok() && table.empty()) reader.FailAt(key, "needs at least one entry");
}

} // namespace

void ReadRecord(JsonReader& r, const Json& o, LevelData& record) {
    r.Field(o, "id", record.id);
    r.Field(o, "mapId", record.mapId);
}

void ReadRecord(JsonReader& r, const Json& o, MapData& record) {
    r.Field(o, "id", record.id);
    r.Field(o, "mapName", record.mapName);
    r.Field(o, "multipleDoors", record.multipleDoors);
    r.Field(o, "enermyGroups", record.enermyGroups);
}

void ReadRecord(JsonReader& r, const Json& o, BossData& record) {
    r.Field(o, "id", record.id);
    r.Field(o, "HP", record.HP);
}

void ReadRecord(JsonReader& r, const Json& o, UpgradeCount& record) {
    r.Field(o, "level", record.level);
    r.Field(o, "num", record.num);
    r.Field(o, "cost", record.cost);
}

void ReadRecord(JsonReader& r, const Json& o, UpgradeAttack& record) {
    r.Field(o, "level", record.level);
    r.Field(o, "atk", record.atk);
    r.Field(o, "cost", record.cost);
}

void ReadRecord(JsonReader& r, const Json& o, UpgradeEarn& record) {
    r.Field(o, "level", record.level);
    r.Field(o, "gain", record.gain);
    r.Field(o, "cost", record.cost);
}

void ReadRecord(JsonReader& r, const Json& o, UpgradeData& record) {
    r.Field(o, "startLevel", record.startLevel);
    r.Field(o, "offlineMaxValue", record.offlineMaxValue);
    r.Field(o, "upgradeCountLevels", record.upgradeCountLevels);
    r.Field(o, "upgradeAttackLevels", record.upgradeAttackLevels);
    r.Field(o, "upgradeEarnLevels", record.upgradeEarnLevels);
    // These checks must stay below the Field calls, as the tables have no entries from the
    // document until those have run.
    RequireEntries(r, record.upgradeCountLevels, "upgradeCountLevels");
    RequireEntries(r, record.upgradeAttackLevels, "upgradeAttackLevels");
    RequireEntries(r, record.upgradeEarnLevels, "upgradeEarnLevels");
}

// Keys that the game does not use are read like the rest, so a document must still carry them.
void ReadRecord(JsonReader& r, const Json& o, AdsConfig& record) {
    r.Field(o, "masterSwitch", record.masterSwitch);
    r.Field(o, "retryAdSeq", record.retryAdSeq);
    r.Field(o, "retryAdPeriod", record.retryAdPeriod);
    r.Field(o, "noNextLevelAdsDays", record.noNextLevelAdsDays);
    r.Field(o, "nextLevelSafeDuration", record.nextLevelSafeDuration);
    r.Field(o, "interstitialLevel", record.interstitialLevel);
}

void ReadRecord(JsonReader& r, const Json& o, RewardConfig& record) {
    r.Field(o, "L", record.L);
    r.Field(o, "A", record.A);
    r.Field(o, "B", record.B);
    r.Field(o, "C", record.C);
}

void ReadRecord(JsonReader& r, const Json& o, UserConfig& record) {
    r.Field(o, "startRecordLevel", record.startRecordLevel);
    r.Field(o, "frontLevelCount", record.frontLevelCount);
}

void ReadRecord(JsonReader& r, const Json& o, UnlockData& record) {
    r.Field(o, "id", record.id);
    r.Field(o, "name", record.name);
    r.Field(o, "unlockLevel", record.unlockLevel);
}

void ReadRecord(JsonReader& r, const Json& o, GameData& record) {
    r.Field(o, "levels", record.levels);
    r.Field(o, "adsConfig", record.adsConfig);
    r.Field(o, "upgradeData", record.upgradeData);
    r.Field(o, "bossDatas", record.bossDatas);
    r.Field(o, "mapDatas", record.mapDatas);
    r.Field(o, "rewardConfig", record.rewardConfig);
    r.Field(o, "userConfig", record.userConfig);
    r.Field(o, "unlock", record.unlock);
    // The upgrade tables are checked in their own overload; levels, mapDatas and unlock get no
    // such check here.
    RequireEntries(r, record.bossDatas, "bossDatas");
}

// Makes the same parse as DataManager::ReadObject, but from text in hand: it loads no resource,
// logs nothing and remembers no earlier result.
ParseResult<GameData> ParseGameData(std::string_view text) {
    return ParseJson<GameData>(text, "game_data");
}
