#include "motion/MotionComponents.hpp"

#include "motion/Controller2D.hpp"
#include "motion/InputManager.hpp"
#include "motion/Player.hpp"
#include "motion/PlaygroundRestart.hpp"
#include "platform/core/ComponentRegistry.hpp"

void RegisterMotionComponents()
{
    ComponentRegistry::Register<Controller2D>();
    ComponentRegistry::Register<QV::Player>();
    ComponentRegistry::Register<QV::InputManager>();
    ComponentRegistry::Register<QV::PlaygroundRestart>();
}
