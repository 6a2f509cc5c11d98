// The level controller of the running play scene, as the front ends and tools read the game.
#pragma once

#include "flow/GameScene.h"
#include "flow/LevelControl.h"

// Nullptr outside a play scene and before its level is built.
inline LevelControl* CurrentLevel() {
    GameScene* scene = GameScene::instance();
    return scene ? scene->currrentLevel.get() : nullptr;
}
