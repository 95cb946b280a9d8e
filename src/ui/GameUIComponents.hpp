#pragma once

namespace QV {
// Registers the HUD's behaviours (UIGameSceneController, Touchable,
// CustomInputModule) and the stand-in main menu for scene files and templates.
void RegisterGameUIComponents();
} // namespace QV
