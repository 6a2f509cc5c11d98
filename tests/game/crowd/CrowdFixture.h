// A real play scene around the player's crowd (the crowd sandbox: camera, level scene and pool,
// game manager, and the layout "Sandbox/CrowdRun"), stepped frame by frame.
#pragma once

#include "characters/RoleControl.h"
#include "crowd/PlayerGroupControl.h"
#include "flow/GameManager.h"
#include "flow/LevelControl.h"
#include "support/EngineFixture.h"

namespace crowd_test {

class CrowdTest : public testing_support::EngineTest {
protected:
    CrowdTest();

    void Frames(int n) { engine.RunFrames(n); }
    void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // A character from the pool, joined to the crowd at a local position.
    RoleControl* Join(platform::Vector3 local);
    // Grows the crowd to `count` members, each in a free slot of the formation.
    void GrowTo(int count);
    platform::Transform& Rig() { return *crowd->rotateMoveParent->transform(); }

    platform::Transform* camera = nullptr;
    GameManager* manager = nullptr;
    LevelControl* level = nullptr;
    PlayerGroupControl* crowd = nullptr;
};

} // namespace crowd_test
