/*
 * Binds the game-flow classes to the names under which templates and scenes refer to them, along
 * with the fields and methods reachable by name. The strings are separate from the C++
 * identifiers: renaming a member in code leaves its registered name as it was, and changing a
 * string breaks the data that uses it.
 */
#include "flow/FlowComponents.h"

#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "flow/Prepare.h"
#include "flow/ThemePainter.h"
#include "kit/ObjectInfo.h"
#include "level_objects/TreasureChest.h"
#include "platform/scene/ComponentRegistry.h"

// Prepare and GameScene are registered by name alone, with no fields or methods.
void RegisterFlowComponents() {
    using platform::ComponentRegistry;
    ComponentRegistry::Register<Prepare>("Prepare");
    ComponentRegistry::Register<GameScene>("GameScene");
    ComponentRegistry::Register<ThemePainter>("ThemePainter")
        .Field("trackColor", &ThemePainter::trackColor)
        .Field("stripeColor", &ThemePainter::stripeColor)
        .Field("edgeColor", &ThemePainter::edgeColor);
    ComponentRegistry::Register<GameManager>("GameManager").Method("GameStart", &GameManager::GameStart);
    // The registered method names repeat the C++ spelling exactly, trailing underscores included,
    // so a caller by name must use the same spelling.
    ComponentRegistry::Register<LevelControl>("LevelControl")
        .Field("celebrate", &LevelControl::celebrate)
        .Field("chest", &LevelControl::chest)
        .Method("StartFinallyShow", &LevelControl::StartFinallyShow)
        .Method("JudeJugeVictoryOrDefeat", &LevelControl::JudeJugeVictoryOrDefeat)
        .Method("ShowResult_", &LevelControl::ShowResult_)
        .Method("Celebrate_", &LevelControl::Celebrate_)
        .Method("ShowChest", &LevelControl::ShowChest);
    ComponentRegistry::Register<ObjectInfo>("ObjectInfo")
        .Field("lifetime", &ObjectInfo::lifetime)
        .Field("poolName", &ObjectInfo::poolName);
}
