/*
 * Enters this folder's enemy types into two registries in one call: the behaviours,
 * ChangeDirection among them, go to ComponentRegistry, while ChangeDirectionLeft and
 * ChangeDirectionRight go to TriggerScriptRegistry. A type is passed as a template argument, so
 * its own header has to be included here too.
 */
#include "enemies/EnemyComponents.hpp"

#include "enemies/BigGoombaController.hpp"
#include "enemies/ChangeDirection.hpp"
#include "enemies/ChangeDirectionLeft.hpp"
#include "enemies/ChangeDirectionRight.hpp"
#include "enemies/DuckController.hpp"
#include "enemies/EnemyFlagpoleController.hpp"
#include "enemies/Grabby.hpp"
#include "enemies/RocketController.hpp"
#include "enemies/RocketGoomba.hpp"
#include "enemies/RoundGoombaController.hpp"
#include "enemies/ShellGoombaController.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "triggers/TriggerScriptRegistry.hpp"

void RegisterEnemyComponents()
{
    ComponentRegistry::Register<QV::RoundGoombaController>();
    ComponentRegistry::Register<QV::EnemyFlagpoleController>();
    ComponentRegistry::Register<QV::DuckController>();
    ComponentRegistry::Register<QV::ChangeDirection>();
    ComponentRegistry::Register<QV::BigGoombaController>();
    ComponentRegistry::Register<QV::RocketGoomba>();
    ComponentRegistry::Register<QV::RocketController>();
    ComponentRegistry::Register<QV::ShellGoombaController>();
    ComponentRegistry::Register<QV::Grabby>();
    // Entered as game scripts for triggers, which is why these two are absent from the component
    // list above.
    QV::TriggerScriptRegistry::RegisterGameScript<QV::ChangeDirectionLeft>();
    QV::TriggerScriptRegistry::RegisterGameScript<QV::ChangeDirectionRight>();
}
