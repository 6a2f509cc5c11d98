// A pooled instance's lifetime returns it to its pool, unless it was returned by hand first: the
// countdown belongs to one activation.
#include "kit/ObjectInfo.h"
#include "game/kit/PoolFixture.h"

using namespace platform;
using kit_test::ObjectPoolTest;

namespace {

TEST_F(ObjectPoolTest, LifetimeReturnsTheObjectUnlessItWasRecycledFirst) {
    Ref<GameObject> timed(Get(2));
    engine.RunFrames(119);
    EXPECT_TRUE(timed->activeSelf());
    engine.RunFrames(1);
    EXPECT_FALSE(timed->activeSelf()) << "back in the pool after 2 s";
    EXPECT_EQ(pool->objQueue.size(), 1u);

    GameObject* again = Get(2);
    engine.RunFrames(30);
    pool->Remove(again); // by hand, before its countdown
    EXPECT_EQ(Get(0), again);
    engine.RunFrames(200);
    EXPECT_TRUE(again->activeSelf()) << "the earlier countdown died with the hiding";

    EXPECT_EQ(pool->Get({}, {}, -1), nullptr);
    EXPECT_TRUE(log.Contains("-------Error : lifeTime-------"));
}

} // namespace
