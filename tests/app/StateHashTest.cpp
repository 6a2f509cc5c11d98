// The state hash on the real play scene: every field it promises changes it, by the least step a
// field can take, and putting the field back gives the same hash again.
#include "app/StateHash.h"

#include "app/CurrentLevel.h"
#include "app/GameComponents.h"
#include "characters/RoleControl.h"
#include "characters/boss/EnermyBoss.h"
#include "characters/groups/EnermyGroup.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class StateHashTest : public testing_support::EngineTest {
protected:
    StateHashTest() {
        RegisterGameComponents();
        G::dc().Load();
        SceneManager::LoadScene("PlayScene");
        engine.RunFrames(30); // level 1 is built and its enemy crowd has spawned
        level = CurrentLevel();
    }

    // Changes `field` to `changed`, then puts it back.
    template <class T> void ExpectSeen(T& field, T changed, const char* what) {
        const uint64_t before = FrameStateHash();
        const T saved = field;
        field = changed;
        EXPECT_NE(FrameStateHash(), before) << what;
        field = saved;
        EXPECT_EQ(FrameStateHash(), before) << what << ", put back";
    }
    // Moves `t` along z by `step` (0: the least step its local z can take), then puts it back.
    void ExpectMoveSeen(Transform& t, float step, const char* what) {
        const Vector3 saved = t.localPosition();
        Vector3 moved = saved;
        moved.z = step > 0 ? moved.z + step : std::nextafter(moved.z, 1e9f);
        const uint64_t before = FrameStateHash();
        t.SetLocalPosition(moved);
        EXPECT_NE(FrameStateHash(), before) << what;
        t.SetLocalPosition(saved);
        EXPECT_EQ(FrameStateHash(), before) << what << ", put back";
    }

    LevelControl* level = nullptr;
};

TEST_F(StateHashTest, EveryFieldItCoversChangesIt) {
    ASSERT_TRUE(level && level->player && level->boss);
    ASSERT_FALSE(level->enermyGroup.empty());
    ASSERT_TRUE(level->enermyGroup[0] && !level->enermyGroup[0]->roleGroup.empty());
    PlayerGroupControl& crowd = *level->player;
    EnermyBoss& boss = *level->boss;
    GameManager& manager = *GameManager::instance();
    EXPECT_EQ(FrameStateHash(), FrameStateHash()) << "reading changes nothing";

    ExpectSeen(engine.time().timeScale, 0.7f, "time scale");
    ExpectSeen(manager.curLevel, manager.curLevel + 1, "level");
    ExpectSeen(manager.gp, GamePhase::Play, "phase");
    ExpectSeen(crowd.currentHideRoles, crowd.currentHideRoles + 1, "hidden members");
    ExpectSeen(crowd.equipmentHideRoles, crowd.equipmentHideRoles + 1, "members hidden under equipment");
    ExpectSeen(boss.HP, std::nextafter(boss.HP, 1e9f), "boss HP");
    ExpectSeen(boss.isDie, !boss.isDie, "boss death");
    ExpectSeen(level->isShowResult, !level->isShowResult, "result decided");
    ExpectSeen(level->isSuccess, !level->isSuccess, "success");
    ExpectMoveSeen(*crowd.roleGroup.front()->transform(), 0, "a crowd member's position");
    ExpectMoveSeen(*level->enermyGroup[0]->roleGroup.back()->transform(), 0, "an enemy member's position");
    ExpectMoveSeen(*crowd.transform(), 0.01f, "the crowd, carrying its members");

    const uint64_t before = FrameStateHash();
    G::dc().AddMoney(1);
    EXPECT_NE(FrameStateHash(), before) << "money";
}

} // namespace
