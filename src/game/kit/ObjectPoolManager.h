// The registry of object pools. Application lifetime: created on first use and kept across scene
// loads. Its root object "ObjcetPoolManager" belongs to the scene active at creation and goes with
// it; pools then place new instances at the top level of the current scene.
#pragma once

#include "kit/ObjectPool.h"
#include "platform/object/GameObject.h"

#include <map>
#include <memory>
#include <string>

class ObjectPoolManager {
public:
    ObjectPoolManager();

    static ObjectPoolManager& instance();

    // The pool of that name (nullptr when it exists with another type), created when missing.
    template <class T> T* CreateObjectPool(const std::string& poolName) {
        if (auto it = namePoolDict.find(poolName); it != namePoolDict.end())
            return dynamic_cast<T*>(it->second.get());
        auto pool = std::make_unique<T>();
        T* raw = pool.get();
        platform::GameObject* node = platform::GameObject::Create(poolName, rootPoolTrans.get());
        raw->Init(poolName, node->transform());
        namePoolDict.emplace(poolName, std::move(pool));
        return raw;
    }
    platform::GameObject* GetGameObject(const std::string& poolName, platform::Vector3 position,
                                        platform::Vector3 rotate, float lifetTime);
    void RemoveGameObject(const std::string& poolName, platform::GameObject* go);

    std::map<std::string, std::unique_ptr<ObjectPool>> namePoolDict;
    platform::Ref<platform::Transform> rootPoolTrans;
};
