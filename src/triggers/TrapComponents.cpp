/*
 * Makes the trigger types creatable by name through two registries. Components go into
 * ComponentRegistry, while the two sorting scripts go into TriggerScriptRegistry, where a zone's
 * pull looks up its script string.
 */
#include "triggers/TrapComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "triggers/ActivateAfterDelay.hpp"
#include "triggers/Activateable.hpp"
#include "triggers/BringToFront.hpp"
#include "triggers/EnableObjects.hpp"
#include "triggers/EnableObjects_WithCheck.hpp"
#include "triggers/EnableVerticalScroll.hpp"
#include "triggers/PushToBack.hpp"
#include "triggers/SetCameraMax.hpp"
#include "triggers/SetFollowPosition.hpp"
#include "triggers/TriggerController.hpp"
#include "triggers/TriggerScriptRegistry.hpp"
#include "triggers/PortalController.hpp"

// Has to run before zone records are deserialised: FullNameOf picks a bare name only if it is
// already in the table. Registered later, a sorting script would be stored in the zone under the
// prefixed name and the pull would not find it.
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
    QV::TriggerScriptRegistry::Register<QV::PushToBack>(QV::PushToBack::kTypeName);
}
