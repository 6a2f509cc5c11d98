// The level scene of a play scene: prepares the character pool on activation and will build the
// chosen level's layout. Lives for one play scene; `instance()` is replaced at every load.
#pragma once

#include "platform/Component.h"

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
    // The first player's crowd at or below the level scene.
    PlayerGroupControl* GetPlayer() const;
    // Starts the level: the layout's level controller starts its crowd.
    void GameStart();
};
