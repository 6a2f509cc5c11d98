// The character pool: hand-out, return, lifetimes and life across scene reloads.
#include "flow/FlowComponents.h"
#include "kit/ObjectInfo.h"
#include "kit/ObjectPoolManager.h"
#include "kit/RolePool.h"
#include "platform/frame/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : engine(WriteAssets()) {
        RegisterFlowComponents();
        pool = ObjectPoolManager::instance().CreateObjectPool<RolePool>("RolePool");
        pool->prefab = Resources::LoadPrefab("RolePrefabs/Role");
    }
    EngineOptions WriteAssets() {
        assets.Write("RolePrefabs/Role.json", R"({"name": "Role", "tag": "Player"})");
        assets.Write("Scenes/Empty.json", R"({"objects": []})");
        return testing_support::TestOptions(assets, data);
    }
    GameObject* Get(float lifetime = 0) { return pool->Get({1, 2, 3}, {0, 90, 0}, lifetime); }

    testing_support::TempDir assets, data;
    LogCapture log;
    Engine engine;
    RolePool* pool = nullptr;
};

TEST_F(ObjectPoolTest, AnEmptyPoolCreatesAShownInstanceUnderItsNode) {
    GameObject* role = Get();
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(role->activeInHierarchy());
    EXPECT_EQ(role->transform()->parent(), pool->parent.get());
    EXPECT_EQ(pool->parent->parent()->gameObject()->name(), "ObjcetPoolManager");
    EXPECT_TRUE(Approximately(role->transform()->position(), Vector3(1, 2, 3)));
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
    engine.RunFrames(1);
    EXPECT_EQ(pool->objQueue.size(), 11u) << "the queue keeps maxCount + 1";
    EXPECT_FALSE(roles[11]) << "the 12th is destroyed";
    EXPECT_FALSE(roles[0]->activeSelf());

    pool->Remove(roles[0].get());
    EXPECT_TRUE(log.Contains("----对象已在池中不能销毁-----"));
    EXPECT_EQ(pool->objQueue.size(), 11u);

    EXPECT_EQ(Get(), roles[0].get()) << "first in, first out";
}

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
    EXPECT_TRUE(pool->objQueue.empty());
}

TEST_F(ObjectPoolTest, UnknownPoolsAndOtherTypes) {
    auto& manager = ObjectPoolManager::instance();
    EXPECT_EQ(manager.GetGameObject("NoPool", {}, {}, 0), nullptr);
    manager.RemoveGameObject("NoPool", nullptr); // nothing happens
    EXPECT_EQ(manager.CreateObjectPool<ObjectPool>("RolePool"), pool) << "a RolePool is an ObjectPool";
    manager.CreateObjectPool<ObjectPool>("Plain");
    EXPECT_EQ(manager.CreateObjectPool<RolePool>("Plain"), nullptr);
}

} // namespace
