#pragma once
#include <functional>

// Calls the game's frames at the target rate. The desktop loops inside Run
// and sleeps between frames (never spins). The browser calls the frames from
// its animation frames instead: Run returns at once and the page keeps
// running after main has returned, so whatever a frame uses must be owned by
// the callbacks, never by main's locals.
class MainLoop {
public:
    // One frame; false ends the loop.
    using Frame = std::function<bool()>;
    // Runs once after the last frame; its result is the exit code.
    using Finish = std::function<int()>;

    // The exit code on the desktop; 0 at once in the browser.
    static int Run(int targetFps, Frame frame, Finish finish);
};
