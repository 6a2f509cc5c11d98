/*
 * Builds scenes for level object tests: templates are instantiated by name, player members are put
 * at ground height under a node, and the engine is stepped to chosen times at 60 frames a second.
 */
#include "game/level_objects/LevelObjectFixture.h"

#include "app/GameComponents.h"
#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {

LevelObjectTest::LevelObjectTest() {
    RegisterGameComponents();
}

GameObject* LevelObjectTest::Place(const std::string& name, Vector3 at) {
    auto prefab = Resources::LoadPrefab("LevelObjects/" + name);
    EXPECT_TRUE(prefab) << "LevelObjects/" << name << " did not load";
    // EXPECT_TRUE does not end the test, so a bare object stands in for a template that failed to
    // load.
    return prefab ? Instantiate(*prefab, at, kIdentity) : GameObject::Create(name);
}

RoleControl* LevelObjectTest::MemberAt(const std::string& name, RecordingCrowd* crowd, const Transform& node,
                                       bool lead) {
    Vector3 at = node.position();
    at.y = 0;
    RoleControl* member = Spawn(name, crowd, RoleType::Player, at);
    member->isLead = lead;
    return member;
}

GameManager* LevelObjectTest::AddGameManager() {
    return GameObject::Create("GameManager")->AddComponent<GameManager>();
}

void LevelObjectTest::RunUntil(float seconds) {
    // Frames a test runs directly through engine are not counted here. A time already reached runs
    // nothing.
    const int target = static_cast<int>(std::lround(seconds * 60));
    if (target > framesRun_) engine.RunFrames(target - framesRun_);
    framesRun_ = std::max(framesRun_, target);
}

} // namespace level_objects_test
