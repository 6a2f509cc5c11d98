// Level objects from their real templates (assets/LevelObjects) in a small scene with real physics,
// touched by real characters from the pool whose crowds record what the characters ask of them.
#pragma once

#include "game/characters/CharacterFixture.h"

#include <string>

class GameManager;

namespace level_objects_test {

class LevelObjectTest : public characters_test::CharacterTest {
protected:
    LevelObjectTest();

    // An instance of "LevelObjects/<name>" with its root at `at`.
    platform::GameObject* Place(const std::string& name, platform::Vector3 at = {0, 0, 0});
    // A player member of `crowd` standing on the track under `node`.
    RoleControl* MemberAt(const std::string& name, characters_test::RecordingCrowd* crowd,
                          const platform::Transform& node, bool lead = false);
    // The play scene's game manager, for what pays coins.
    GameManager* AddGameManager();
    // Frames until `seconds` have passed since the fixture's clock started (see Restart).
    void RunUntil(float seconds);
    void Restart() { framesRun_ = 0; }

private:
    int framesRun_ = 0;
};

} // namespace level_objects_test
