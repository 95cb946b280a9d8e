#pragma once

// Registers the level objects (checkpoint, goal flag pole, ...) for scene files.
void RegisterObjectComponents();
