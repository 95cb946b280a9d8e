#pragma once

namespace QV {
// Registers the user interface's behaviours (the HUD, the main menu, the
// level select and its pager, the logo, safe area, debug and screenshot
// tools) for scene files and templates.
void RegisterGameUIComponents();
} // namespace QV
