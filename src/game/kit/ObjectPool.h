// A queue of hidden instances of one template, handed out and taken back instead of creating and
// destroying objects. Owned by the ObjectPoolManager (application lifetime); the instances belong
// to the scene that was active when they were made, so a queue can hold dead entries after a
// reload, which Get replaces.
#pragma once

#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Math.h"
#include "platform/util/RingQueue.h"

#include <memory>
#include <string>
#include <vector>

class ObjectPool {
public:
    static constexpr int defaultMaxCount = 10;

    virtual ~ObjectPool() = default;
    virtual void Init(std::string name, platform::Transform* parent);
    // A shown instance at `pos` with world rotation `rotate` (Euler degrees); returns itself to the
    // pool after `lifeTime` seconds when that is above 0. Nothing for a negative lifetime.
    virtual platform::GameObject* Get(platform::Vector3 pos, platform::Vector3 rotate, float lifeTime);
    virtual void Remove(platform::GameObject* obj);
    // Forgets the idle instances without destroying them.
    virtual void Destory();
    // The queue gets room for all it can hold (maxCount + 1), so that taking back allocates nothing.
    void ResetMaxCount(int count) {
        maxCount = count;
        objQueue.reserve(static_cast<size_t>(count) + 1);
    }

    platform::RingQueue<platform::Ref<platform::GameObject>> objQueue;
    std::shared_ptr<const platform::Prefab> prefab;
    int maxCount = defaultMaxCount;
    std::string poolName;
    platform::Ref<platform::Transform> parent;

private:
    platform::GameObject* CreateHidden();
    bool IsQueued(const platform::GameObject& obj) const;
    void SetQueued(const platform::GameObject& obj, bool queued);

    // By object slot: the generation + 1 of the object queued from that slot, 0 for none. Remove
    // asks it instead of walking the queue, which holds hundreds of characters in a fight.
    std::vector<uint32_t> queuedGeneration_;
};
