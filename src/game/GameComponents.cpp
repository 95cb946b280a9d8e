#include "game/GameComponents.hpp"

#include "game/GameState.hpp"
#include "platform/core/ComponentRegistry.hpp"

namespace QV {
void RegisterGameComponents() { ComponentRegistry::Register<GameState>(); }
} // namespace QV
