#pragma once

// Registers the user-interface components for scene files and templates.
void RegisterUIComponents();
