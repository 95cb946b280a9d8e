#pragma once

namespace QV {
// Registers the game-flow behaviours (GameState) for scene files.
void RegisterGameComponents();
} // namespace QV
