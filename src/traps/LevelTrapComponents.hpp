#pragma once

// The bridge pieces and the zones that turn bricks and bridges on the player.
void RegisterLevelTrapComponents();
