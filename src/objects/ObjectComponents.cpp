#include "objects/ObjectComponents.hpp"

#include "objects/CheckpointController.hpp"
#include "objects/FlagPoleController.hpp"
#include "platform/core/ComponentRegistry.hpp"

void RegisterObjectComponents()
{
    ComponentRegistry::Register<QV::CheckpointController>();
    ComponentRegistry::Register<QV::FlagPoleController>();
}
