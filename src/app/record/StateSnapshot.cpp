/*
 * Gathers the game's state into a JSON tree and lists where two such trees differ. StateSnapshot
 * reads the current level and the game manager, writing a fixed value or null for whatever does
 * not exist yet, so the tree has the same top-level keys at any moment. SnapshotDifferences hands
 * two trees to Compare, which descends both together and builds the path of each value as it goes.
 * Replay uses the pair to explain a state hash that did not match.
 */
#include "app/record/StateSnapshot.h"

#include "app/CurrentLevel.h"
#include "characters/RoleControl.h"
#include "characters/boss/EnermyBoss.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/frame/Time.h"

using namespace platform;
using Json = nlohmann::json;

namespace {

Json Point(const Vector3& p) {
    return Json::array({p.x, p.y, p.z});
}

// A member that is gone keeps its place as null, so index 3 means the same slot of the group in
// both snapshots.
Json Members(const std::vector<Ref<RoleControl>>& members) {
    Json list = Json::array();
    for (const Ref<RoleControl>& member : members)
        list.push_back(member ? Json{{"local", Point(member->transform()->localPosition())},
                                     {"world", Point(member->transform()->position())}}
                              : Json());
    return list;
}

const char* kAxes[] = {"x", "y", "z"};

// A value short enough for one line of a message.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    constexpr size_t kLongest = 60;
    // The dots come on top of the limit, so a shortened value is 63 characters long.
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// A point's part is named by its axis, not its index: "world.x".
std::string Child(const std::string& path, const std::string& key) {
    // The root has an empty path, which gives "crowd" rather than ".crowd".
    return path.empty() ? key : path + "." + key;
}

void Compare(const Json& recorded, const Json& replayed, const std::string& path, size_t limit,
             std::vector<std::string>& out) {
    // Tested on entry to every level; as one call adds at most one line itself, the list stops
    // exactly at the limit.
    if (out.size() >= limit) return;
    if (recorded.is_object() && replayed.is_object()) {
        // The recorded side's keys lead the walk, and a key the replay lacks is compared as null.
        for (auto it = recorded.begin(); it != recorded.end(); ++it)
            Compare(it.value(), replayed.contains(it.key()) ? replayed[it.key()] : Json(),
                    Child(path, it.key()), limit, out);
        return;
    }
    if (recorded.is_array() && replayed.is_array()) {
        // Three numbers under "local" or "world" are a position and get axis names; a list of
        // three members has another path and keeps its indices.
        const bool point = recorded.size() == 3 && (path.ends_with("local") || path.ends_with("world"));
        // A list that grew or shrank gives one line with both counts instead of a line for each
        // entry.
        if (recorded.size() != replayed.size() && !point) {
            out.push_back(path + ": recorded " + std::to_string(recorded.size()) + " entries, replayed " +
                          std::to_string(replayed.size()));
            return;
        }
        for (size_t i = 0; i < recorded.size() && i < replayed.size(); ++i)
            Compare(recorded[i], replayed[i],
                    point ? Child(path, kAxes[i]) : path + "[" + std::to_string(i) + "]", limit, out);
        return;
    }
    // Numbers compare by value: an int and a float of one value are the same reading.
    const bool same = recorded.is_number() && replayed.is_number()
                          ? recorded.get<double>() == replayed.get<double>()
                          : recorded == replayed;
    // Values of different kinds end up here too: a member recorded as an object and replayed as
    // null gives a single line for the whole member.
    if (!same) out.push_back(path + ": recorded " + Shown(recorded) + ", replayed " + Shown(replayed));
}

} // namespace

Json StateSnapshot() {
    Json out;
    out["timeScale"] = Time::timeScale();
    const GameManager* manager = GameManager::instance();
    // Without a manager the level reads 0 and the phase -1.
    out["level"] = manager ? manager->curLevel : 0;
    out["phase"] = manager ? static_cast<int>(manager->gp) : -1;
    out["money"] = G::dc().GetMoney();
    const LevelControl* level = CurrentLevel();
    const PlayerGroupControl* crowd = level ? level->player.get() : nullptr;
    out["crowd"] = crowd ? Json{{"members", Members(crowd->roleGroup)},
                                {"hidden", crowd->currentHideRoles},
                                {"equipmentHidden", crowd->equipmentHideRoles}}
                         : Json();
    // With no level this stays an empty list, while the crowd and the boss become null.
    Json enemies = Json::array();
    if (level)
        for (const Ref<EnermyGroup>& group : level->enermyGroup)
            enemies.push_back(group ? Members(group->roleGroup) : Json());
    out["enemies"] = enemies;
    const EnermyBoss* boss = level ? level->boss.get() : nullptr;
    out["boss"] = boss ? Json{{"HP", boss->HP}, {"isDie", boss->isDie}} : Json();
    out["result"] = {{"decided", level && level->isShowResult}, {"success", level && level->isSuccess}};
    return out;
}

std::vector<std::string> SnapshotDifferences(const Json& recorded, const Json& replayed, size_t limit) {
    std::vector<std::string> out;
    Compare(recorded, replayed, "", limit, out);
    return out;
}
