/*
 * Lends out hidden instances of one template and takes them back. Get reuses the instance at the
 * front of the queue or creates one, then labels, places and shows it; Remove queues and hides it
 * again. The queue and the generation table have to change together, because Remove trusts the
 * table to tell that an instance is already idle.
 */
#include "kit/ObjectPool.h"

#include "kit/ObjectInfo.h"
#include "platform/util/Log.h"

#include <algorithm>

using namespace platform;

void ObjectPool::Init(std::string name, Transform* parentNode) {
    poolName = std::move(name);
    parent = parentNode;
}

GameObject* ObjectPool::CreateHidden() {
    if (!prefab) {
        Log::Error("pool '" + poolName + "' has no template to create instances from");
        return nullptr;
    }
    // A pool node gone with the previous scene leaves new instances at the top level.
    GameObject* obj = Instantiate(*prefab, parent.get());
    obj->SetActive(false);
    return obj;
}

GameObject* ObjectPool::Get(Vector3 pos, Vector3 rotate, float lifeTime) {
    if (lifeTime < 0) {
        Log::Error("-------Error : lifeTime-------");
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (!objQueue.empty()) {
        obj = objQueue.front().get(); // null when it went with a previous scene
        objQueue.pop_front();
        if (obj) SetQueued(*obj, false);
    }
    // A dead entry is replaced by one new instance; any dead entries behind it wait for later
    // calls.
    if (!obj) obj = CreateHidden();
    if (!obj) return nullptr;

    ObjectInfo* info = obj->GetComponent<ObjectInfo>();
    if (!info) info = obj->AddComponent<ObjectInfo>();
    info->lifetime = lifeTime;
    info->poolName = poolName;
    obj->transform()->SetPosition(pos);
    obj->transform()->SetRotation(Euler(rotate));
    // Shown last, because ObjectInfo starts its countdown on activation from the lifetime and pool
    // name set above.
    obj->SetActive(true);
    return obj;
}

void ObjectPool::Remove(GameObject* obj) {
    if (!obj) return;
    if (IsQueued(*obj)) {
        Log::Error("----对象已在池中不能销毁-----");
        return;
    }
    // Tested before queueing, so with maxCount 10 an instance is still accepted at size 10 and the
    // queue can reach 11.
    if (static_cast<int>(objQueue.size()) > maxCount) {
        Destroy(obj);
        return;
    }
    objQueue.emplace_back(obj);
    SetQueued(*obj, true);
    obj->SetActive(false);
}

void ObjectPool::Destory() {
    objQueue.clear();
    std::fill(queuedGeneration_.begin(), queuedGeneration_.end(), 0);
}

bool ObjectPool::IsQueued(const GameObject& obj) const {
    // The generation separates a new object from a dead one that was queued from the same slot: a
    // stored 5 matches generation 4 only.
    return obj.slot() < queuedGeneration_.size() && queuedGeneration_[obj.slot()] == obj.generation() + 1;
}

void ObjectPool::SetQueued(const GameObject& obj, bool queued) {
    // Room for every object there is, so that only objects made later make it grow.
    if (obj.slot() >= queuedGeneration_.size()) queuedGeneration_.resize(Object::SlotCount());
    queuedGeneration_[obj.slot()] = queued ? obj.generation() + 1 : 0;
}
