#include "motion/MotionComponents.hpp"

#include "motion/Controller2D.hpp"
#include "motion/InputManager.hpp"
#include "motion/Player.hpp"
#include "platform/core/ComponentRegistry.hpp"

void RegisterMotionComponents()
{
    ComponentRegistry::Register<Controller2D>();
    ComponentRegistry::Register<QV::Player>();
    ComponentRegistry::Register<QV::InputManager>();
}
