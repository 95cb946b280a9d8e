#pragma once

namespace QV {
// Registers the HUD's behaviours (UIGameSceneController, Touchable,
// CustomInputModule) for scene files and templates.
void RegisterGameUIComponents();
} // namespace QV
