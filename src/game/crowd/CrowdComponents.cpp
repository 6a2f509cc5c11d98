/*
 * Makes the crowd's components known to the ComponentRegistry by name, each with the members that
 * can be reached through a string. The strings are separate from the C++ names, so renaming a
 * member leaves its registered name as it was.
 */
#include "crowd/CrowdComponents.h"

#include "crowd/CountBadge.h"
#include "crowd/PlayerGroupControl.h"
#include "crowd/SpeedPadTrail.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterCrowdComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<SpeedPadTrail>("SpeedPadTrail").Field("trail", &SpeedPadTrail::trail);
    // Only the settings and label references are registered; the door list, the last count and the
    // running gain are built by the component itself.
    ComponentRegistry::Register<CountBadge>("CountBadge")
        .Field("count", &CountBadge::count)
        .Field("gain", &CountBadge::gain)
        .Field("height", &CountBadge::height)
        .Field("width", &CountBadge::width)
        .Field("tall", &CountBadge::tall)
        .Field("riseSeconds", &CountBadge::riseSeconds)
        .Field("rise", &CountBadge::rise);
    // The one component here that registers methods as well as fields.
    ComponentRegistry::Register<PlayerGroupControl>("PlayerGroupControl")
        .Field("roleMesh", &PlayerGroupControl::roleMesh)
        .Field("range", &PlayerGroupControl::range)
        .Field("groupMaterial", &PlayerGroupControl::groupMaterial)
        .Field("groupType", &PlayerGroupControl::groupType)
        .Field("centerTarget", &PlayerGroupControl::centerTarget)
        .Field("dieFx", &PlayerGroupControl::dieFx)
        .Field("UIText", &PlayerGroupControl::UIText)
        .Field("numbers", &PlayerGroupControl::numbers)
        .Field("endZ", &PlayerGroupControl::endZ)
        .Field("isShootRay", &PlayerGroupControl::isShootRay)
        .Method("RenewSpeed", &PlayerGroupControl::RenewSpeed)
        .Method("Supplement", &PlayerGroupControl::Supplement)
        .Method("GameStart", &PlayerGroupControl::GameStart)
        .Method("AddRoleGM", &PlayerGroupControl::AddRoleGM);
}
