/*
 * Fills the role pool whenever the component is enabled, then builds a level on request: a map id
 * becomes a record, the record's name a layout, and the layout's LevelControl receives the record.
 * The first live scene to run Awake is the one instance() returns. GameStart and the two calls
 * after it act only through currrentLevel, so they do nothing until a layout is in place.
 */
#include "flow/GameScene.h"

#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/LevelControl.h"
#include "kit/ObjectPoolManager.h"
#include "kit/RolePool.h"
#include "platform/object/Application.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Log.h"

namespace {
constexpr int kRolePoolMaxCount = 300;
constexpr const char* kRoleTemplate = "RolePrefabs/Role";

struct CurrentGameScene {
    platform::Ref<GameScene> scene;
};
} // namespace

GameScene* GameScene::instance() {
    return platform::Application::Current().Get<CurrentGameScene>().scene.get();
}

void GameScene::Awake() {
    auto& current = platform::Application::Current().Get<CurrentGameScene>();
    // A reference to the level scene of a previous play scene reads empty.
    if (!current.scene) current.scene = this;
}

void GameScene::OnEnable() {
    InitObjPool();
}

void GameScene::InitObjPool() {
    RolePool* pool = ObjectPoolManager::instance().CreateObjectPool<RolePool>(std::string(G::ROLEPOOL));
    // Without a pool there is nothing to configure, so template and limit are both skipped.
    if (!pool) return;
    pool->prefab = platform::Resources::LoadPrefab(kRoleTemplate);
    pool->ResetMaxCount(kRolePoolMaxCount);
}

PlayerGroupControl* GameScene::GetPlayer() const {
    return GetComponentInChildren<PlayerGroupControl>();
}

void GameScene::CreateScene(int dataID) {
    const auto& maps = G::dc().gd.mapDict;
    auto it = maps.find(dataID);
    if (it == maps.end()) {
        platform::Log::Error("GameScene.CreateScene: no map with id " + std::to_string(dataID) +
                             " in game_data");
        return;
    }
    // Copied before the layout loads, because the name in the record selects the prefab, as
    // "Level/" plus mapName.
    currentMapData = it->second;
    auto layout = platform::Resources::LoadPrefab("Level/" + currentMapData.mapName);
    if (!layout) return; // the loader named the problem
    platform::Instantiate(*layout, transform());
    // The controller belongs to the new layout, so this search can only follow Instantiate.
    currrentLevel = GetComponentInChildren<LevelControl>();
    if (!currrentLevel) {
        platform::Log::Error("GameScene.CreateScene: layout 'Level/" + currentMapData.mapName +
                             "' has no LevelControl");
        return;
    }
    // Sizes go into the enermyGroup list that LevelControl::Awake collects, so Awake has to come
    // first.
    currrentLevel->InitMapData(currentMapData);
}

void GameScene::GameStart() {
    if (currrentLevel) currrentLevel->GameStart();
}

void GameScene::UpdateUpgradeMessgage() {
    if (currrentLevel) currrentLevel->UpdatePlayerGroup();
}

void GameScene::AddRole() {
    if (currrentLevel) currrentLevel->AddRole();
}
