/*
 * Makes the game's behaviours known to the component registry, one call per type.
 */
#include "game/GameComponents.hpp"

#include "game/ConsentForm.hpp"
#include "game/GDPR.hpp"
#include "game/GameState.hpp"
#include "game/RemoteConfig.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace QV {
void RegisterGameComponents()
{
    ComponentRegistry::Register<GameState>();
    // The leading `::` is needed because this type lives in the global namespace.
    ComponentRegistry::Register<::RemoteConfig>();
    ComponentRegistry::Register<GDPR>();
    ComponentRegistry::Register<ConsentForm>();
}
} // namespace QV
