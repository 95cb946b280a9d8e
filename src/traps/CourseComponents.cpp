/*
 * Enters the course's component types in the ComponentRegistry with a single call.
 */
#include "traps/CourseComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "traps/DialogBlockController.hpp"
#include "traps/EndOfGame.hpp"
#include "traps/EndOfTrap.hpp"
#include "traps/LevelController.hpp"
#include "traps/SlicedSprite.hpp"
#include "traps/SolutionReplay.hpp"
#include "traps/SpriteLabel.hpp"
#include "traps/TrapController.hpp"

void RegisterCourseComponents()
{
    // The types are template arguments, fixed when compiled, so a new component needs both its
    // header above and its own line here, with its namespace where it has one.
    ComponentRegistry::Register<Snarewood::LevelController>();
    ComponentRegistry::Register<Snarewood::TrapController>();
    ComponentRegistry::Register<Snarewood::SpriteLabel>();
    ComponentRegistry::Register<Snarewood::SlicedSprite>();
    ComponentRegistry::Register<QV::DialogBlockController>();
    ComponentRegistry::Register<QV::EndOfGame>();
    ComponentRegistry::Register<EndOfTrap>();
    ComponentRegistry::Register<Snarewood::SolutionReplay>();
}
