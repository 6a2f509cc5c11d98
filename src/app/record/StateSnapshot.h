// The values the state hash digests (app/StateHash.h), readable: a recording holds one every second
// so that a replay which parts from it can say which member and which field went another way.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The current engine's game as it stands now: timeScale, level, phase, money, crowd (members, each
// null when gone or {local: [x, y, z], world: [x, y, z]}; hidden; equipmentHidden), enemies (each
// null or its members), boss (HP, isDie), result (decided, success). Absent parts are null.
nlohmann::json StateSnapshot();

// Where two snapshots differ, in document order, at most `limit` of them: "crowd.members[3].world.x:
// recorded 1.25, replayed 1.5".
std::vector<std::string> SnapshotDifferences(const nlohmann::json& recorded, const nlohmann::json& replayed,
                                             size_t limit = 8);
