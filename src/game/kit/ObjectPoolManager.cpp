/*
 * Passes requests on to the pool registered under a name. Nothing is created here for an unknown
 * name: asking for an object yields nullptr, and returning one does nothing, so that object stays
 * as it is.
 */
#include "kit/ObjectPoolManager.h"

#include "platform/object/Application.h"

using namespace platform;

ObjectPoolManager::ObjectPoolManager()
    : rootPoolTrans(GameObject::Create("ObjcetPoolManager")->transform()) {}

ObjectPoolManager& ObjectPoolManager::instance() {
    return Application::Current().Get<ObjectPoolManager>();
}

GameObject* ObjectPoolManager::GetGameObject(const std::string& poolName, Vector3 position, Vector3 rotate,
                                             float lifetTime) {
    auto it = namePoolDict.find(poolName);
    return it == namePoolDict.end() ? nullptr : it->second->Get(position, rotate, lifetTime);
}

void ObjectPoolManager::RemoveGameObject(const std::string& poolName, GameObject* go) {
    if (auto it = namePoolDict.find(poolName); it != namePoolDict.end()) it->second->Remove(go);
}
