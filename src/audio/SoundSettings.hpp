#pragma once

namespace QV {

// What the music and the effects read from the game state. A scene without a
// game state (tools, test scenes) plays sound and has no ad on screen.
class SoundSettings {
public:
    // The player's sound option (gameData.SFX).
    static bool SoundOn();
    // A full-screen ad is on screen.
    static bool AdIsShowing();
};

} // namespace QV
