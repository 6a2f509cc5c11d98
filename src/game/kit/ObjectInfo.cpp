/*
 * Counts down from each activation and, when the time is up, hands the object back to its pool by
 * name.
 */
#include "kit/ObjectInfo.h"

#include "kit/ObjectPoolManager.h"

void ObjectInfo::OnEnable() {
    if (lifetime > 0) StartRoutine(ReturnAfterLifetime());
}

platform::Routine ObjectInfo::ReturnAfterLifetime() {
    co_await platform::WaitSeconds{lifetime};
    ObjectPoolManager::instance().RemoveGameObject(poolName, gameObject());
}
