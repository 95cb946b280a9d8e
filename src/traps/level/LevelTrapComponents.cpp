#include "traps/level/LevelTrapComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "traps/TriggerScriptRegistry.hpp"
#include "traps/level/BridgeAndSensorController.hpp"
#include "traps/level/BridgeController.hpp"
#include "traps/level/DestroyBridge.hpp"
#include "traps/level/DisableCollisions.hpp"
#include "traps/level/FallingBricks2.hpp"
#include "traps/level/MakeBricksFall.hpp"
#include "traps/level/MakeBricksFall2.hpp"
#include "traps/level/MakeBricksFallNoBreak.hpp"
#include "traps/level/PullApartObjects.hpp"
#include "traps/level/ShakeAndBreak.hpp"

void RegisterLevelTrapComponents()
{
    ComponentRegistry::Register<QV::BridgeController>();
    ComponentRegistry::Register<QV::BridgeAndSensorController>();
    ComponentRegistry::Register<QV::FallingBricks2>();
    ComponentRegistry::Register<QV::MakeBricksFall>();
    ComponentRegistry::Register<QV::MakeBricksFall2>();
    ComponentRegistry::Register<QV::ShakeAndBreak>();
    ComponentRegistry::Register<QV::PullApartObjects>();
    ComponentRegistry::Register<QV::DestroyBridge>();
    ComponentRegistry::Register<QV::DisableCollisions>();
    QV::TriggerScriptRegistry::RegisterGameScript<QV::MakeBricksFallNoBreak>();
}
