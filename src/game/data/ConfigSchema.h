// How each configuration record is read from JSON: every key of a record is required, extra keys
// are ignored. The tables that lookups clamp into (bosses, upgrades) must not be empty.
#pragma once

#include "data/GameData.h"
#include "data/JsonReader.h"

#include <string_view>

void ReadRecord(JsonReader& reader, const nlohmann::json& object, LevelData& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, MapData& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, BossData& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, UpgradeCount& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, UpgradeAttack& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, UpgradeEarn& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, UpgradeData& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, AdsConfig& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, RewardConfig& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, UserConfig& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, UnlockData& record);
void ReadRecord(JsonReader& reader, const nlohmann::json& object, GameData& record);

// The "game_data" text as a GameData (before Init), or the one error line.
ParseResult<GameData> ParseGameData(std::string_view text);
