/*
 * Registers three service components with the platform's registry, each under a string name.
 * AdsManager and AttributionInit are registered by name alone, while AudioManager also ties a list
 * of field names to its members.
 */
#include "services/ServiceComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "services/AdsManager.h"
#include "services/AttributionInit.h"
#include "services/AudioManager.h"

void RegisterServiceComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<AdsManager>("AdsManager");
    ComponentRegistry::Register<AttributionInit>("AttributionInit");
    // Each field name is a string written by hand beside its member pointer, so renaming a member
    // does not rename its key. "vitory" is spelled alike on both sides.
    ComponentRegistry::Register<AudioManager>("AudioManager")
        .Field("tap", &AudioManager::tap)
        .Field("pick", &AudioManager::pick)
        .Field("tab", &AudioManager::tab)
        .Field("ticking", &AudioManager::ticking)
        .Field("dead", &AudioManager::dead)
        .Field("equip", &AudioManager::equip)
        .Field("hit", &AudioManager::hit)
        .Field("gold", &AudioManager::gold)
        .Field("vitory", &AudioManager::vitory)
        .Field("upgrade", &AudioManager::upgrade)
        .Field("join", &AudioManager::join)
        .Field("bossHit", &AudioManager::bossHit)
        .Field("lose", &AudioManager::lose)
        .Field("delayTime", &AudioManager::delayTime);
}
