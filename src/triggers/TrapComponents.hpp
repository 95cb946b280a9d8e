#pragma once

// Registers the trigger-zone types for scene files and the scripts a
// TriggerController can run.
void RegisterTrapComponents();
