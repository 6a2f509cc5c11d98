// The level scene of a play scene: prepares the character pool on activation, builds the chosen
// level's layout and relays the game's calls to its level controller. Lives for one play scene; `instance()`
// is replaced at every load.
#pragma once

#include "platform/object/Component.h"

#include "data/ConfigRecords.h"
#include "platform/object/GameObject.h"

class LevelControl;
class PlayerGroupControl;

class GameScene : public platform::Component {
public:
    // The level scene of the current play scene, or nullptr.
    static GameScene* instance();

    void Awake() override;
    void OnEnable() override;
    // The pool "RolePool" with the character template; runs again at every play-scene load on the
    // pool the registry already holds.
    void InitObjPool();
    // Builds map `dataID`'s layout ("Level/" + its name) under the level scene and hands the map
    // record to the layout's level controller. A missing map or layout logs an error and builds nothing.
    void CreateScene(int dataID);
    // The first player's crowd at or below the level scene.
    PlayerGroupControl* GetPlayer() const;
    // Starts the level: the layout's level controller starts its crowd.
    void GameStart();
    void UpdateUpgradeMessgage();
    void AddRole();

    MapData currentMapData;
    platform::Ref<LevelControl> currrentLevel;
};
