/*
 * Compares each map record with the layout it names and then reports what each level plays.
 * CheckLayouts parses the game data and passes every map to CheckLayout, which builds the layout
 * as live objects, checks them, has LevelSurvey measure the track and destroys them again. The
 * surveys are kept by map id, and ReportLevels reads them once all maps are done. Whatever fails
 * to load is passed over quietly here when the check of the single files has already reported it.
 */
#include "app/tools/LayoutCheck.h"

#include "app/tools/LevelSurvey.h"

#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/ConfigSchema.h"
#include "flow/LevelControl.h"
#include "level_objects/GroundTurn.h"
#include "level_objects/Mutiple.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <cmath>
#include <map>
#include <string>

using namespace platform;

namespace {

constexpr float kCrowdSpeed = 20; // units a second, for a crowd that does not stop
// How many units the crowd's endZ may differ from the measured track length, either way, before it
// is a problem.
constexpr float kEndZSlack = 5;

void Problem(const std::string& layout, const std::string& what) {
    Log::Error("check-assets: " + layout + ": " + what);
}

// Searches the whole subtree, depth first, and stops at the first match; the tag of `node` itself
// is not tested.
bool HasTagBelow(Transform& node, std::string_view tag) {
    for (int i = 0; i < node.childCount(); ++i) {
        Transform* child = node.GetChild(i);
        if (child->gameObject()->CompareTag(tag) || HasTagBelow(*child, tag)) return true;
    }
    return false;
}

void CheckTurn(const std::string& layout, GroundTurn& turn) {
    Transform& node = *turn.transform();
    bool minusAsChild = false;
    // Looks at direct children only, where a deeper volume does not count; the "+90Collider" one
    // below may sit at any depth.
    for (int i = 0; i < node.childCount(); ++i)
        minusAsChild = minusAsChild || node.GetChild(i)->gameObject()->CompareTag("-90Collider");
    if (!minusAsChild)
        Problem(layout, "ground turn '" + node.gameObject()->name() +
                            "' has no \"-90Collider\" volume as a direct child");
    if (!HasTagBelow(node, "+90Collider"))
        Problem(layout,
                "ground turn '" + node.gameObject()->name() + "' has no \"+90Collider\" volume below it");
}

// What each level plays: its map's survey, with the boss it meets there.
void ReportLevels(const GameData& data, const std::map<int, LevelSurvey>& surveys) {
    for (size_t i = 0; i < data.levels.size(); ++i) {
        // The level number is the record's place in the list plus one, not the record's own id.
        const int level = static_cast<int>(i) + 1;
        const LevelData& record = data.levels[i];
        const std::string boss =
            ", boss " + std::to_string(static_cast<int>(data.GetBossData(level).HP)) + " HP";
        const auto survey = surveys.find(record.mapId);
        // A negative mapId means a random map, so there is no survey to show for it.
        if (record.mapId < 0) {
            Log::Info("level " + std::to_string(level) + ": a random map" + boss);
        } else if (survey != surveys.end()) {
            const LevelSurvey& s = survey->second;
            const std::string mapName =
                data.mapDict.count(record.mapId) ? data.mapDict.at(record.mapId).mapName : "";
            // The seconds are the length at kCrowdSpeed without stops: 400 units give 20 s.
            Log::Info("level " + std::to_string(level) + ": " + mapName + ", " +
                      std::to_string(std::lround(s.length)) + " units (" +
                      std::to_string(std::lround(s.length / kCrowdSpeed)) + " s), " + s.PieceList() +
                      "; the best path brings " + std::to_string(s.bestMembers) + " members to the boss" +
                      boss);
        } else if (!data.mapDict.count(record.mapId)) { // a layout that did not load is reported already
            Problem("level " + std::to_string(level),
                    "map " + std::to_string(record.mapId) + " is not a map record");
        }
    }
}

void CheckLayout(const MapData& map, int startMembers, std::map<int, LevelSurvey>& surveys) {
    const std::string layout = "Level/" + map.mapName;
    // Asked before loading so that a missing layout gets an error naming the map record; the check
    // of the single files goes through existing files and cannot notice one that is absent.
    if (!Resources::Resolve(layout)) {
        Problem(layout, "map " + std::to_string(map.id) + " names this layout, which does not exist");
        return;
    }
    // A layout that does not load has been reported with the other files.
    const auto prefab = Resources::LoadPrefab(layout);
    // Returning here leaves the map without a survey, which ReportLevels tells apart from a map id
    // that has no record.
    if (!prefab) return;
    GameObject* root = Instantiate(*prefab);
    const auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what; };
    const size_t doors = root->GetComponentsInChildren<Mutiple>().size();
    // Doors and multipliers are paired by their place in the two lists, so the counts must agree.
    // With 6 doors and 5 multipliers, the survey leaves the sixth door out. Enemy crowds and their
    // counts work the same way.
    if (doors != map.multipleDoors.size())
        Problem(layout, count(doors, "doors") + ", but map " + std::to_string(map.id) + " gives " +
                            count(map.multipleDoors.size(), "multipliers"));
    const size_t enemies = root->GetComponentsInChildren<EnermyGroup>().size();
    if (enemies != map.enermyGroups.size())
        Problem(layout, count(enemies, "enemy crowds") + ", but map " + std::to_string(map.id) + " gives " +
                            count(map.enermyGroups.size(), "enemy counts"));
    if (!root->GetComponent<LevelControl>()) Problem(layout, "the root has no LevelControl");
    if (!HasTagBelow(*root->transform(), "Target")) Problem(layout, "no finish (a volume tagged \"Target\")");
    for (GroundTurn* turn : root->GetComponentsInChildren<GroundTurn>())
        CheckTurn(layout, *turn);
    // Needs the live objects, so it must run before the root is destroyed; the result is kept by
    // value.
    const LevelSurvey survey = LevelSurvey::Of(*root, map, startMembers);
    // The progress bar fills over endZ: it should be full as the crowd reaches the finish.
    if (const PlayerGroupControl* crowd = root->GetComponentInChildren<PlayerGroupControl>();
        crowd && std::abs(crowd->endZ - survey.length) > kEndZSlack)
        Problem(layout, "the crowd's endZ is " + std::to_string(std::lround(crowd->endZ)) +
                            ", but the finish lies " + std::to_string(std::lround(survey.length)) +
                            " units along the track");
    // Keyed by the map's id: should two records share one, the later survey replaces the earlier.
    surveys[map.id] = survey;
    Destroy(root);
}

} // namespace

void CheckLayouts() {
    const auto text = Resources::LoadText("game_data");
    if (!text) return;
    auto parsed = ParseGameData(*text);
    if (!parsed.value) return; // already reported with the configuration
    GameData& data = *parsed.value;
    // Comes before the upgrade, boss and map lookups made on `data` below.
    data.Init();
    // Every layout is surveyed with the crowd size of upgrade level 1, so the reported members are
    // those of a player who has bought no larger start.
    const int startMembers = data.upgradeData.GetUpgradeCountData(1).num;
    std::map<int, LevelSurvey> surveys;
    for (const MapData& map : data.mapDatas)
        CheckLayout(map, startMembers, surveys);
    // Waits for all the maps, since levels may name them in any order and several levels may share
    // one survey.
    ReportLevels(data, surveys);
}
