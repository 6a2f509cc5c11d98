// The character pool: hand-out, return beyond the limit, and life across scene reloads.
#include "kit/ObjectPool.h"
#include "game/kit/PoolFixture.h"
#include "kit/ObjectInfo.h"

#include <vector>

using namespace platform;
using kit_test::ObjectPoolTest;

namespace {

// Instances are taken with Get() and given back with Remove(), while the tests watch the pool's
// queue, its log message and weak references that turn empty when an object is destroyed. The
// queue outlives a scene, but the objects in it do not, so a queued entry may be dead and Get()
// has to cope with that.
TEST_F(ObjectPoolTest, AnEmptyPoolCreatesAShownInstanceUnderItsNode) {
    GameObject* role = Get();
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(role->activeInHierarchy());
    EXPECT_EQ(role->transform()->parent(), pool->parent.get());
    EXPECT_EQ(pool->parent->parent()->gameObject()->name(), "ObjcetPoolManager");
    EXPECT_TRUE(Approximately(role->transform()->position(), Vector3(1, 2, 3)));
    // Get() in the fixture asks for a yaw of 90 degrees, which turns forward from +z to +x.
    EXPECT_TRUE(Approximately(role->transform()->forward(), Vector3(1, 0, 0)));
    ASSERT_NE(role->GetComponent<ObjectInfo>(), nullptr);
    EXPECT_EQ(role->GetComponent<ObjectInfo>()->poolName, "RolePool");
}

TEST_F(ObjectPoolTest, ReturnsBeyondTheLimitAreDestroyedAndDoubleReturnsIgnored) {
    pool->ResetMaxCount(10);
    std::vector<Ref<GameObject>> roles;
    for (int i = 0; i < 12; ++i)
        roles.emplace_back(Get());
    for (auto& r : roles)
        pool->Remove(r.get());
    // The surplus object is destroyed as the frame runs, so the references are checked after it.
    engine.RunFrames(1);
    EXPECT_EQ(pool->objQueue.size(), 11u) << "the queue keeps maxCount + 1";
    EXPECT_FALSE(roles[11]) << "the 12th is destroyed";
    EXPECT_FALSE(roles[0]->activeSelf());

    pool->Remove(roles[0].get());
    EXPECT_TRUE(log.Contains("----对象已在池中不能销毁-----"));
    EXPECT_EQ(pool->objQueue.size(), 11u);

    EXPECT_EQ(Get(), roles[0].get()) << "first in, first out";
    // The message from the double return above is still in the log and would spoil the next check.
    log.Clear();
    pool->Remove(roles[0].get());
    EXPECT_FALSE(log.Contains("----对象已在池中不能销毁-----")) << "handed out, it may come back";
    // Taking one out left 10, and its return makes 11 again.
    EXPECT_EQ(pool->objQueue.size(), 11u);
}
TEST_F(ObjectPoolTest, AfterASceneReloadTheFirstGetIsALiveNewInstance) {
    Ref<GameObject> old(Get());
    pool->Remove(old.get());
    SceneManager::LoadScene("Empty");
    engine.RunFrames(1);
    ASSERT_FALSE(old);
    EXPECT_EQ(ObjectPoolManager::instance().CreateObjectPool<RolePool>("RolePool"), pool)
        << "the registry survives";
    EXPECT_EQ(pool->objQueue.size(), 1u) << "the dead entry is still queued";

    GameObject* fresh = Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->transform()->parent(), nullptr) << "its pool node went with the old scene";
    // The dead entry was dropped on the way to the new instance, not handed out.
    EXPECT_TRUE(pool->objQueue.empty());
}

} // namespace
