// The player's crowd alone in a play scene: the main camera with its follow component, the level
// scene with the character pool, the layout "Sandbox/CrowdRun" under it and a game manager. Built
// into the current engine; the crowd sets itself up at the next frame.
#pragma once

#include "platform/util/Math.h"

class GameManager;
class LevelControl;
class PlayerGroupControl;
class RoleControl;

namespace platform {
class Transform;
}

struct CrowdSandbox {
    platform::Transform* camera = nullptr;
    GameManager* manager = nullptr;
    LevelControl* level = nullptr;
    PlayerGroupControl* crowd = nullptr; // nullptr when the layout could not be loaded

    static CrowdSandbox Build();
};

// A character from the pool, joined to the crowd and put at a local position.
RoleControl* JoinFromPool(PlayerGroupControl& crowd, platform::Vector3 local);
// Grows the crowd to `count` members, each put in a free slot of the formation.
void GrowInFormation(PlayerGroupControl& crowd, int count);
