#pragma once

// Registers the enemies and their direction scripts for scene files and zones.
void RegisterEnemyComponents();
