#include "app/tools/LayoutCheck.h"

#include "characters/groups/EnermyGroup.h"
#include "data/ConfigSchema.h"
#include "flow/LevelControl.h"
#include "level_objects/GroundTurn.h"
#include "level_objects/Mutiple.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <string>

using namespace platform;

namespace {

void Problem(const std::string& layout, const std::string& what) {
    Log::Error("check-assets: " + layout + ": " + what);
}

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
    for (int i = 0; i < node.childCount(); ++i)
        minusAsChild = minusAsChild || node.GetChild(i)->gameObject()->CompareTag("-90Collider");
    if (!minusAsChild)
        Problem(layout, "ground turn '" + node.gameObject()->name() +
                            "' has no \"-90Collider\" volume as a direct child");
    if (!HasTagBelow(node, "+90Collider"))
        Problem(layout,
                "ground turn '" + node.gameObject()->name() + "' has no \"+90Collider\" volume below it");
}

void CheckLayout(const MapData& map) {
    const std::string layout = "Level/" + map.mapName;
    if (!Resources::Resolve(layout)) {
        Problem(layout, "map " + std::to_string(map.id) + " names this layout, which does not exist");
        return;
    }
    // A layout that does not load has been reported with the other files.
    const auto prefab = Resources::LoadPrefab(layout);
    if (!prefab) return;
    GameObject* root = Instantiate(*prefab);
    const auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what; };
    const size_t doors = root->GetComponentsInChildren<Mutiple>().size();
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
    Destroy(root);
}

} // namespace

void CheckLayouts() {
    const auto text = Resources::LoadText("game_data");
    if (!text) return;
    const auto parsed = ParseGameData(*text);
    if (!parsed.value) return; // already reported with the configuration
    for (const MapData& map : parsed.value->mapDatas)
        CheckLayout(map);
}
