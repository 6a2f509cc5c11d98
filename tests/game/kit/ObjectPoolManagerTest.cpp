// The pool registry: unknown pools, and pools asked for under another type.
#include "kit/ObjectPoolManager.h"
#include "game/kit/PoolFixture.h"

using namespace platform;
using kit_test::ObjectPoolTest;

namespace {

TEST_F(ObjectPoolTest, UnknownPoolsAndOtherTypes) {
    auto& manager = ObjectPoolManager::instance();
    EXPECT_EQ(manager.GetGameObject("NoPool", {}, {}, 0), nullptr);
    manager.RemoveGameObject("NoPool", nullptr); // nothing happens
    EXPECT_EQ(manager.CreateObjectPool<ObjectPool>("RolePool"), pool) << "a RolePool is an ObjectPool";
    manager.CreateObjectPool<ObjectPool>("Plain");
    EXPECT_EQ(manager.CreateObjectPool<RolePool>("Plain"), nullptr);
}

} // namespace
