#pragma once

// Registers the physics component types for scene files and templates.
void RegisterPhysicsComponents();
