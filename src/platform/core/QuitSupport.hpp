#pragma once

// Whether the game may close itself. A desktop window has a QUIT; a browser
// tab is closed by the player, so the web build answers false and the game
// hides its QUIT buttons there.
class QuitSupport {
public:
    static bool Available();
};
