/*
 * Passes the component types of this module to ComponentRegistry, one Register call per type, in a
 * single function.
 */
#include "motion/MotionComponents.hpp"

#include "motion/AttemptRecorder.hpp"
#include "motion/CharacterHero_Move.hpp"
#include "motion/Controller2D.hpp"
#include "motion/InputManager.hpp"
#include "motion/MantainInertia.hpp"
#include "motion/PipeController.hpp"
#include "motion/PlatformController.hpp"
#include "motion/PlatformDeserializer.hpp"
#include "motion/Player.hpp"
#include "motion/PlaygroundRestart.hpp"
#include "motion/RotateObject.hpp"
#include "platform/core/ComponentRegistry.hpp"

void RegisterMotionComponents()
{
    // Controller2D is in the global namespace; the other types are in QV.
    ComponentRegistry::Register<Controller2D>();
    ComponentRegistry::Register<QV::Player>();
    ComponentRegistry::Register<QV::AttemptRecorder>();
    ComponentRegistry::Register<QV::InputManager>();
    ComponentRegistry::Register<QV::PipeController>();
    ComponentRegistry::Register<QV::PlatformController>();
    // A component of its own beside PlatformController, so it needs its own registration. A new
    // component type needs both its include above and a line here.
    ComponentRegistry::Register<QV::PlatformDeserializer>();
    ComponentRegistry::Register<QV::MantainInertia>();
    ComponentRegistry::Register<QV::RotateObject>();
    ComponentRegistry::Register<QV::CharacterHero_Move>();
    ComponentRegistry::Register<QV::PlaygroundRestart>();
}
