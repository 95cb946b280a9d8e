#pragma once

// Registers Controller2D, Player and InputManager for scene files.
void RegisterMotionComponents();
