#pragma once

// The size a window opens at: the largest whole multiple of the game's
// picture that fits the desktop's usable area with room for the title bar
// (1440 x 810 on a 1920 x 1080 desktop), so the picture starts without
// borders or blurred pixels.
class WindowStartSize {
public:
    static constexpr int kTitleBarRoom = 48; // pixels kept free for the window's decorations

    // At least 1, whatever the desktop.
    static int Scale(int usableW, int usableH, int pictureW, int pictureH);
};
