#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.hpp"
#include "platform/render/Letterbox.hpp"
#include "platform/render/PlatformEvent.hpp"

class DirtyRects;
class FrameBuffer;

// The desktop window: shows a FrameBuffer letterboxed at the largest
// whole-number scale that fits and turns keyboard, mouse, touch and gamepad
// input into PlatformEvents. SDL stays behind this class.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window can open here at all (a display to open it on), with
    // the reason in `why` when not; asked before SDL starts, so a terminal
    // without a display gets one clear line.
    static bool DisplayAvailable(std::string& why);
    // Starts SDL video and game controllers; false with a reason in error
    // (no display, no renderer), never exits the program. A size of 0 x 0
    // opens at the largest whole multiple of the picture the desktop fits.
    bool Open(const std::string& title, int width, int height, bool fullscreen, std::string& error);
    bool IsOpen() const;
    // The picture the desktop shows for the window (its title bar, the task switcher).
    void SetIcon(const FrameBuffer& image);
    // `pixelScale` frame pixels make one logical pixel (a frame drawn at the
    // window's scale already); the picture is letterboxed by logical size.
    // `dirty`: where the frame differs from the one presented last, in frame
    // pixels; only that is uploaded, and nothing when it is empty. Without it
    // the whole frame is.
    void Present(const FrameBuffer& frame, int pixelScale, const DirtyRects& dirty);
    void Present(const FrameBuffer& frame, int pixelScale = 1);
    // Output pixels of the letterboxed picture (the game's screen) in the window now.
    void PictureSize(int& w, int& h) const;
    // Where the picture lies in the window's output pixels.
    Letterbox PictureBox() const;
    bool HasVsync() const;
    // False where vsync can do nothing: the picture goes through the window
    // surface (no accelerated renderer), which presents at once.
    bool VsyncAvailable() const;
    // Display options, cheap to call every frame: each acts only on a change.
    // Full screen is the desktop's resolution (no mode change).
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    // false: fit the window at any scale (letterboxed) instead of whole multiples.
    void SetIntegerScaling(bool on);
    void SetVsync(bool on);
    // Appends what happened since the last call; the caller clears out.
    // True when anything at all arrived (a move or expose too, not only what
    // becomes a PlatformEvent).
    bool PollEvents(std::vector<PlatformEvent>& out);
    // Sleeps until input arrives or `seconds` pass; true once some is
    // waiting for PollEvents. 0 only looks; with a gamepad attached it comes
    // back after a frame's time at most, to look at the pad.
    bool WaitForInput(double seconds);
    // A window position (SDL window coordinates) as a logical pixel of the last presented frame.
    Vector2 WindowToLogical(int wx, int wy) const;
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
