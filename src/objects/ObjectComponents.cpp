/*
 * Enters the level object types in their registries, so that scene files can use them. Each type
 * is passed as a template argument, which is why its full header is included here rather than a
 * forward declaration. BreakableBox goes to TriggerScriptRegistry and the others to
 * ComponentRegistry. A new component of this kind needs both an include and a line in the
 * function.
 */
#include "objects/ObjectComponents.hpp"

#include "objects/BlockController.hpp"
#include "objects/BrickController.hpp"
#include "objects/BrickPartController.hpp"
#include "objects/BrickPartPool.hpp"
#include "objects/CheckpointController.hpp"
#include "objects/FlagPoleController.hpp"
#include "objects/GroundController.hpp"
#include "objects/GroundTileController.hpp"
#include "objects/PerLevelConfig.hpp"
#include "objects/SpikesController.hpp"
#include "objects/BombController.hpp"
#include "objects/BoxController.hpp"
#include "objects/BreakableBox.hpp"
#include "objects/CollectibleArrowController.hpp"
#include "objects/CloudController.hpp"
#include "objects/CoinController.hpp"
#include "objects/DecorationController.hpp"
#include "objects/ExplosionController.hpp"
#include "objects/FloatingCointController.hpp"
#include "objects/OnOffBlock.hpp"
#include "objects/WhiteNoteBlock.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "triggers/TriggerScriptRegistry.hpp"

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
    // The two coins are not interchangeable: CoinController counts itself in Start(),
    // FloatingCointController only when it is touched.
    ComponentRegistry::Register<QV::CoinController>();
    ComponentRegistry::Register<QV::FloatingCointController>();
    ComponentRegistry::Register<QV::CloudController>();
    ComponentRegistry::Register<QV::WhiteNoteBlock>();
    ComponentRegistry::Register<QV::OnOffBlock>();
    ComponentRegistry::Register<QV::BombController>();
    ComponentRegistry::Register<QV::ExplosionController>();
    ComponentRegistry::Register<QV::DecorationController>();
    ComponentRegistry::Register<QV::BoxController>();
    ComponentRegistry::Register<QV::CollectibleArrowController>();
    // Goes in as a game script; this function gives ComponentRegistry no entry for it.
    QV::TriggerScriptRegistry::RegisterGameScript<QV::BreakableBox>();
}
