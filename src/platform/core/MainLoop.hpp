#pragma once
#include <functional>

// Calls the game's frames at the target rate, as FrameSchedule says: frame by
// frame while the picture changes, in a row after a longer sleep while it
// stays still. The desktop loops inside Run and sleeps between frames (never
// spins). The browser calls the frames from its animation frames instead:
// Run returns at once and the page keeps running after main has returned, so
// whatever a frame uses must be owned by the callbacks, never by main's locals.
class MainLoop {
public:
    struct FrameResult {
        bool more = true;     // false ends the loop
        bool changed = false; // the picture changed or input arrived
    };
    // Runs `frames` game frames and presents the last one. More than one only
    // while the loop idles: the frames due since the last ones ran.
    using Frame = std::function<FrameResult(int frames)>;
    // Runs once after the last frame; its result is the exit code.
    using Finish = std::function<int()>;
    // Waits at most `seconds` for input; true once some is waiting. Only
    // asked while idle; the browser asks with 0 and never waits.
    using WaitForInput = std::function<bool(double seconds)>;

    // The exit code on the desktop; 0 at once in the browser.
    static int Run(int targetFps, Frame frame, Finish finish, WaitForInput waitForInput);
};
