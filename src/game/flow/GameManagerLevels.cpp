// Level selection: the level record and the map of this level, and the record of recently played
// levels that keeps the random maps past the fixed sequence from repeating.
#include "flow/GameManager.h"

#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "platform/device/Prefs.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The ids of a "last_level_record" text. The game writes it itself, but a store edited by hand may
// hold anything: pieces that are not numbers are skipped.
std::vector<int> RecordedIds(const std::string& record) {
    std::vector<int> ids;
    size_t start = 0;
    while (start <= record.size()) {
        const size_t comma = std::min(record.find(',', start), record.size());
        int id = 0;
        const char* first = record.data() + start;
        const char* last = record.data() + comma;
        if (auto [end, error] = std::from_chars(first, last, id); error == std::errc() && end == last)
            ids.push_back(id);
        else if (first != last)
            Log::Warning("last_level_record: '" + std::string(first, last) + "' is not a level id; skipped");
        start = comma + 1;
    }
    return ids;
}

std::string Joined(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

} // namespace

void GameManager::InitGameData() {
    const GameData& gd = G::dc().gd;
    const int n = static_cast<int>(gd.levelDict.size());
    curLevelData = gd.GetLevelData(n > 0 ? (curLevel - 1) % n + 1 : curLevel);
    const int map = GetMapDataID();
    if (GameScene* scene = GameScene::instance()) {
        // A play scene that already holds a layout (a level being worked on) plays that one.
        if (!scene->currrentLevel) scene->CreateScene(map);
        playerGroup = scene->GetPlayer();
    }
}

int GameManager::GetMapDataID() {
    const GameData& gd = G::dc().gd;
    currentID = 1;
    if (curLevel <= static_cast<int>(gd.levels.size())) {
        auto it = gd.levelDict.find(curLevel);
        const int map = it != gd.levelDict.end() ? it->second.mapId : -1;
        currentID = map;
        if (map >= 0) return map;
    }
    currentID = GetRandomMapDataID();
    return currentID;
}

int GameManager::GetRandomMapDataID() {
    const GameData& gd = G::dc().gd;
    const int s = gd.userConfig.startRecordLevel;
    const int n = static_cast<int>(gd.levelDict.size());
    if (s >= n) {
        Log::Error("配置错误！！");
        return 1;
    }
    const int fallback = Random::Range(s, n + 1);
    // Only levels with a map of their own: a level whose mapId is -1 takes a random map itself, so
    // choosing it would name "no map with id -1".
    std::vector<int> candidates;
    for (int j = s; j <= n; ++j)
        if (auto it = gd.levelDict.find(j); it != gd.levelDict.end() && it->second.mapId >= 0)
            candidates.push_back(it->second.id);
    if (candidates.empty()) {
        Log::Error("game_data: no level from " + std::to_string(s) + " to " + std::to_string(n) +
                   " has a map (mapId >= 0) to choose at random; map 1 is played");
        return 1;
    }
    const std::vector<int> withMaps = candidates;
    const std::string record = PlayerPrefs::GetString(G::LASTLEVERECORD, "1");
    Log::Info("GetRandomMapDataID " + record);
    for (int id : RecordedIds(record))
        if (auto it = std::find(candidates.begin(), candidates.end(), id); it != candidates.end())
            candidates.erase(it);
    Log::Info("randomMapIds.Count : " + std::to_string(candidates.size()));
    int chosen =
        candidates.empty() ? fallback : candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    if (std::find(withMaps.begin(), withMaps.end(), chosen) == withMaps.end()) chosen = withMaps.front();
    Log::Info("LevelID" + std::to_string(chosen));
    return gd.levelDict.at(chosen).mapId;
}

void GameManager::RecordId(int curID) {
    const std::string old = PlayerPrefs::GetString(G::LASTLEVERECORD, "");
    Log::Info("RecordId : " + std::to_string(curID));
    std::string next = std::to_string(curID);
    if (!old.empty()) {
        std::vector<int> ids = RecordedIds(old);
        if (!ids.empty() && ids.back() == curID) return;
        const int f = G::dc().gd.userConfig.frontLevelCount;
        const int length = static_cast<int>(ids.size());
        if (length < f) {
            next = old + "," + next;
        } else if (length == f && f >= 2) {
            ids.erase(ids.begin());
            ids.push_back(curID);
            next = Joined(ids);
        }
    }
    PlayerPrefs::SetString(G::LASTLEVERECORD, next);
}
