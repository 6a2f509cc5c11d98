/*
 * Registers the flow components by name; ObjectInfo alone also exposes fields, so a template can
 * give an object its own lifetime and pool name.
 */
#include "flow/FlowComponents.h"

#include "flow/GameScene.h"
#include "flow/ObjectInfo.h"
#include "flow/Prepare.h"
#include "platform/ComponentRegistry.h"

void RegisterFlowComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<Prepare>("Prepare");
    ComponentRegistry::Register<GameScene>("GameScene");
    ComponentRegistry::Register<ObjectInfo>("ObjectInfo")
        .Field("lifetime", &ObjectInfo::lifetime)
        .Field("poolName", &ObjectInfo::poolName);
}
