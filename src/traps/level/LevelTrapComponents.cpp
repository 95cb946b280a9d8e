/*
 * Makes the level's trap classes known to the registries, one call per class and with no other
 * logic. Most go to ComponentRegistry, a single one to TriggerScriptRegistry. The calls are
 * templates on the class itself, which is why each header is included here; a new trap class needs
 * both its include and its call.
 */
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
#include "traps/level/ArrowController.hpp"
#include "traps/level/ArrowTriggerZone.hpp"
#include "traps/level/EnablePianos.hpp"
#include "traps/level/FireChainController.hpp"
#include "traps/level/FlameController.hpp"
#include "traps/level/LaunchRockets.hpp"
#include "traps/level/MakeArrowJump.hpp"
#include "traps/level/MakeBombJump.hpp"
#include "traps/level/PianoController.hpp"
#include "traps/level/ShootArrow.hpp"
#include "traps/level/ShootArrow2.hpp"
#include "traps/level/SpikesAndWreckingballTrap.hpp"
#include "traps/level/WreckballEnabler.hpp"
#include "traps/level/WreckingBallCollisionController.hpp"
#include "traps/level/WreckingBallController.hpp"
#include "traps/level/firetrigger.hpp"

// The registrations happen only when this runs, so call it before anything relies on the
// registries for these classes. It stands outside the namespace, hence the QV:: before each class.
void RegisterLevelTrapComponents()
{
    ComponentRegistry::Register<QV::BridgeController>();
    // Works on a BridgeController that it finds through GetComponent, so a sensor has an effect
    // only together with the class registered above.
    ComponentRegistry::Register<QV::BridgeAndSensorController>();
    ComponentRegistry::Register<QV::FallingBricks2>();
    ComponentRegistry::Register<QV::MakeBricksFall>();
    ComponentRegistry::Register<QV::MakeBricksFall2>();
    ComponentRegistry::Register<QV::ShakeAndBreak>();
    ComponentRegistry::Register<QV::PullApartObjects>();
    ComponentRegistry::Register<QV::DestroyBridge>();
    ComponentRegistry::Register<QV::DisableCollisions>();
    // The exception in the list: this class goes through RegisterGameScript, so keep it apart when
    // adding or sorting the plain component lines.
    QV::TriggerScriptRegistry::RegisterGameScript<QV::MakeBricksFallNoBreak>();
    ComponentRegistry::Register<QV::ArrowController>();
    ComponentRegistry::Register<QV::ArrowTriggerZone>();
    ComponentRegistry::Register<QV::EnablePianos>();
    ComponentRegistry::Register<QV::FireChainController>();
    ComponentRegistry::Register<QV::FlameController>();
    ComponentRegistry::Register<QV::LaunchRockets>();
    ComponentRegistry::Register<QV::MakeArrowJump>();
    ComponentRegistry::Register<QV::MakeBombJump>();
    ComponentRegistry::Register<QV::PianoController>();
    ComponentRegistry::Register<QV::ShootArrow>();
    ComponentRegistry::Register<QV::ShootArrow2>();
    ComponentRegistry::Register<QV::SpikesAndWreckingballTrap>();
    ComponentRegistry::Register<QV::WreckballEnabler>();
    ComponentRegistry::Register<QV::WreckingBallCollisionController>();
    ComponentRegistry::Register<QV::WreckingBallController>();
    // The class name really is lower case; C++ tells case apart, so it must be spelled this way.
    ComponentRegistry::Register<QV::firetrigger>();
}
