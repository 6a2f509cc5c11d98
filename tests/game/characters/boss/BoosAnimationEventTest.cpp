// The boss's choice of its next attack: never the same one twice in a row, and every one of the four
// comes up.
#include "characters/boss/BoosAnimationEvent.h"
#include "game/characters/BossFixture.h"

#include <set>

using namespace platform;
using characters_test::BossTest;

namespace {

TEST_F(BossTest, AttacksNeverRepeatBackToBackAndAllFourComeUp) {
    EnermyBoss* boss = Boss(40);
    BoosAnimationEvent& choice = *boss->animationEvent;
    std::set<int> fromNone;
    for (int i = 0; i < 200; ++i) {
        choice.currentId = 0;
        choice.RandomAtkAnimation();
        fromNone.insert(choice.currentId);
    }
    EXPECT_EQ(fromNone, (std::set<int>{1, 2, 3, 4}));
    for (int i = 0; i < 200; ++i) {
        const int before = choice.currentId;
        choice.RandomAtkAnimation();
        ASSERT_NE(choice.currentId, before);
        ASSERT_EQ(choice.atkAnimationIDs.size(), 3u);
    }
}

} // namespace
