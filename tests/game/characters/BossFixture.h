// The boss from the real template at the end of a real play scene, ahead of the player's crowd.
#pragma once

#include "characters/boss/BloodValueShow.h"
#include "characters/boss/EnermyBoss.h"
#include "data/ConfigRecords.h"
#include "game/crowd/CrowdFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Shapes.h"
#include "platform/scene/Prefab.h"

#include <string>

namespace characters_test {

class BossTest : public crowd_test::CrowdTest {
protected:
    // The boss under the level, `distance` ahead of the player's crowd and facing it.
    EnermyBoss* Boss(float distance) {
        platform::GameObject* o =
            platform::Instantiate(*platform::Resources::LoadPrefab("LevelObjects/Boss"), level->transform());
        o->transform()->SetPosition(crowd->transform()->position() + platform::Vector3(0, 0, distance));
        Frames(1);
        return o->GetComponent<EnermyBoss>();
    }
    static BossData Record(float hp) { return BossData{1, hp}; }
    static const std::string& Text(const EnermyBoss& boss) { return boss.valueShow->bloodtext->text; }
    static const std::string& State(const EnermyBoss& boss) { return boss.animator->currentState(); }
    static bool Swinging(const EnermyBoss& boss) { return State(boss).starts_with("Atk"); }
    bool VolumeOn(const EnermyBoss& boss) const {
        return boss.GetComponent<platform::CapsuleCollider>()->enabled();
    }
    // Steps until `done` holds or `seconds` have passed; whether it held.
    template <class F> bool Within(float seconds, F done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame)
            Frames(1);
        return done();
    }
};

} // namespace characters_test
