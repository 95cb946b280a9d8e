/*
 * Fills two lookup tables: component types go to ComponentRegistry, and the scripts a zone starts
 * by name go to TriggerScriptRegistry.
 */
#include "traps/TrapComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "traps/ActivateAfterDelay.hpp"
#include "traps/Activateable.hpp"
#include "traps/BringToFront.hpp"
#include "traps/EnableObjects.hpp"
#include "traps/EnableObjects_WithCheck.hpp"
#include "traps/EnableVerticalScroll.hpp"
#include "traps/PushToBack.hpp"
#include "traps/SetCameraMax.hpp"
#include "traps/SetFollowPosition.hpp"
#include "traps/TriggerController.hpp"
#include "traps/TriggerScriptRegistry.hpp"
#include "traps/PortalController.hpp"

// Has to run before the first zone is pulled, as Pull only logs an error for a script name that is
// not registered.
void RegisterTrapComponents()
{
    ComponentRegistry::Register<QV::TriggerController>();
    ComponentRegistry::Register<QV::Activateable>();
    ComponentRegistry::Register<QV::EnableObjects>();
    ComponentRegistry::Register<QV::EnableObjects_WithCheck>();
    ComponentRegistry::Register<QV::ActivateAfterDelay>();
    ComponentRegistry::Register<QV::SetFollowPosition>();
    ComponentRegistry::Register<QV::SetCameraMax>();
    ComponentRegistry::Register<QV::EnableVerticalScroll>();
    ComponentRegistry::Register<QV::PortalController>();
    // These two keep their bare names; every other game script is "QV."-prefixed.
    QV::TriggerScriptRegistry::Register<QV::BringToFront>(QV::BringToFront::kTypeName);
    // Scripts are found by exact name, so a zone's script field must hold the bare name for these;
    // RegisterGameScript would have added the prefix.
    QV::TriggerScriptRegistry::Register<QV::PushToBack>(QV::PushToBack::kTypeName);
}
