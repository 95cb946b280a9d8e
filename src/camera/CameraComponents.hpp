#pragma once

// Registers the follow camera for scene files.
void RegisterCameraComponents();
