#include "objects/ObjectComponents.hpp"

#include "objects/BlockController.hpp"
#include "objects/BrickController.hpp"
#include "objects/BrickPartController.hpp"
#include "objects/BrickPartPool.hpp"
#include "objects/CheckpointController.hpp"
#include "objects/CollectibleArrowController.hpp"
#include "objects/DecorationController.hpp"
#include "objects/FlagPoleController.hpp"
#include "objects/GroundController.hpp"
#include "objects/GroundTileController.hpp"
#include "objects/PerLevelConfig.hpp"
#include "objects/SpikesController.hpp"
#include "platform/core/ComponentRegistry.hpp"

void RegisterObjectComponents()
{
    ComponentRegistry::Register<QV::CheckpointController>();
    ComponentRegistry::Register<QV::FlagPoleController>();
    ComponentRegistry::Register<QV::BrickController>();
    ComponentRegistry::Register<QV::BrickPartController>();
    ComponentRegistry::Register<QV::BrickPartPool>();
    ComponentRegistry::Register<QV::PerLevelConfig>();
    ComponentRegistry::Register<QV::BlockController>();
    ComponentRegistry::Register<QV::SpikesController>();
    ComponentRegistry::Register<QV::GroundController>();
    ComponentRegistry::Register<QV::GroundTileController>();
    ComponentRegistry::Register<QV::CollectibleArrowController>();
    ComponentRegistry::Register<QV::DecorationController>();
}
