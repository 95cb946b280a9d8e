/*
 * Feeds the ComponentRegistry one component type per call, so that scene files can use them. The
 * types come from two namespaces and, for EndOfTrap, the global one, hence the mixed
 * qualification; a further course component needs its own line here.
 */
#include "triggers/CourseComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "triggers/DialogBlockController.hpp"
#include "triggers/EndOfGame.hpp"
#include "triggers/EndOfTrap.hpp"
#include "triggers/LevelController.hpp"
#include "triggers/SlicedSprite.hpp"
#include "triggers/SolutionReplay.hpp"
#include "triggers/SpriteLabel.hpp"
#include "triggers/TrapController.hpp"

void RegisterCourseComponents()
{
    ComponentRegistry::Register<Snarewood::LevelController>();
    ComponentRegistry::Register<Snarewood::TrapController>();
    ComponentRegistry::Register<Snarewood::SpriteLabel>();
    ComponentRegistry::Register<Snarewood::SlicedSprite>();
    ComponentRegistry::Register<QV::DialogBlockController>();
    ComponentRegistry::Register<QV::EndOfGame>();
    ComponentRegistry::Register<EndOfTrap>();
    ComponentRegistry::Register<Snarewood::SolutionReplay>();
}
