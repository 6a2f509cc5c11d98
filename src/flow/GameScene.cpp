/*
 * Remembers the current level scene in a slot held by the Application and sets up the character
 * pool each time the component is enabled. Requests for the crowd or the level start go to
 * components found below it.
 */
#include "flow/GameScene.h"

#include "crowd/PlayerGroupControl.h"
#include "data/G.h"
#include "flow/LevelControl.h"
#include "flow/ObjectPoolManager.h"
#include "flow/RolePool.h"
#include "platform/Application.h"

namespace {
constexpr int kRolePoolMaxCount = 300;
constexpr const char* kRoleTemplate = "RolePrefabs/Role";

struct CurrentGameScene {
    platform::Ref<GameScene> scene;
};
} // namespace

GameScene* GameScene::instance() { return platform::Application::Current().Get<CurrentGameScene>().scene.get(); }

void GameScene::Awake() {
    // A second level scene waking while the first still lives does not take the slot.
    auto& current = platform::Application::Current().Get<CurrentGameScene>();
    // A reference to the level scene of a previous play scene reads empty.
    if (!current.scene) current.scene = this;
}

void GameScene::OnEnable() { InitObjPool(); }

void GameScene::InitObjPool() {
    RolePool* pool = ObjectPoolManager::instance().CreateObjectPool<RolePool>(std::string(G::ROLEPOOL));
    // Without a pool there is nothing to configure; otherwise both settings are simply written
    // again.
    if (!pool) return;
    pool->prefab = platform::Resources::LoadPrefab(kRoleTemplate);
    pool->maxCount = kRolePoolMaxCount;
}

PlayerGroupControl* GameScene::GetPlayer() const { return GetComponentInChildren<PlayerGroupControl>(); }

void GameScene::GameStart() {
    if (LevelControl* level = GetComponentInChildren<LevelControl>()) level->GameStart();
}
