/*
 * Makes the trap classes of the level known by type: nearly all go to ComponentRegistry, and the
 * one that is a triggered script goes to TriggerScriptRegistry instead. The split follows the base
 * class, since a TriggeredScript is made on demand by a TriggerController, while the others are
 * components that sit on objects of the level. The function keeps no state and takes no input, so
 * its whole effect is on the two registries.
 */
#include "traps/LevelTrapComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "triggers/TriggerScriptRegistry.hpp"
#include "traps/BridgeAndSensorController.hpp"
#include "traps/BridgeController.hpp"
#include "traps/DestroyBridge.hpp"
#include "traps/DisableCollisions.hpp"
#include "traps/FallingBricks2.hpp"
#include "traps/MakeBricksFall.hpp"
#include "traps/MakeBricksFall2.hpp"
#include "traps/MakeBricksFallNoBreak.hpp"
#include "traps/PullApartObjects.hpp"
#include "traps/ShakeAndBreak.hpp"
#include "traps/ArrowController.hpp"
#include "traps/ArrowTriggerZone.hpp"
#include "traps/EnablePianos.hpp"
#include "traps/FireChainController.hpp"
#include "traps/FlameController.hpp"
#include "traps/GustArrow.hpp"
#include "traps/LaunchRockets.hpp"
#include "traps/MakeArrowJump.hpp"
#include "traps/MakeBombJump.hpp"
#include "traps/PianoController.hpp"
#include "traps/ShootArrow.hpp"
#include "traps/ShootArrow2.hpp"
#include "traps/SpikesAndWreckingballTrap.hpp"
#include "traps/WreckballEnabler.hpp"
#include "traps/WreckingBallCollisionController.hpp"
#include "traps/WreckingBallController.hpp"
#include "traps/firetrigger.hpp"

// A new trap class needs both its include and a line here, in the registry that suits its base
// class.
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
    // TriggerController::Pull looks its script up by name through TriggerScriptRegistry::Create
    // and gives up with a logged error when nothing comes back. Moving this line to
    // ComponentRegistry would therefore leave zones that name this script without a class to
    // create.
    QV::TriggerScriptRegistry::RegisterGameScript<QV::MakeBricksFallNoBreak>();
    ComponentRegistry::Register<QV::ArrowController>();
    ComponentRegistry::Register<QV::ArrowTriggerZone>();
    ComponentRegistry::Register<QV::EnablePianos>();
    ComponentRegistry::Register<QV::FireChainController>();
    ComponentRegistry::Register<QV::FlameController>();
    ComponentRegistry::Register<QV::GustArrow>();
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
    ComponentRegistry::Register<QV::firetrigger>();
}
