// The character pool "RolePool" over a one-object template, on an engine whose assets hold that
// template and an empty scene to reload into.
#pragma once

#include "flow/FlowComponents.h"
#include "kit/ObjectPoolManager.h"
#include "kit/RolePool.h"
#include "platform/frame/Engine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace kit_test {

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : engine(WriteAssets()) {
        RegisterFlowComponents();
        pool = ObjectPoolManager::instance().CreateObjectPool<RolePool>("RolePool");
        pool->prefab = platform::Resources::LoadPrefab("RolePrefabs/Role");
    }
    platform::EngineOptions WriteAssets() {
        assets.Write("RolePrefabs/Role.json", R"({"name": "Role", "tag": "Player"})");
        assets.Write("Scenes/Empty.json", R"({"objects": []})");
        return testing_support::TestOptions(assets, data);
    }
    platform::GameObject* Get(float lifetime = 0) { return pool->Get({1, 2, 3}, {0, 90, 0}, lifetime); }

    testing_support::TempDir assets, data;
    platform::LogCapture log;
    platform::Engine engine;
    RolePool* pool = nullptr;
};

} // namespace kit_test
