#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/FramePacer.hpp"
#include "platform/core/MainLoop.hpp"
#include "platform/render/Letterbox.hpp"
#include "platform/render/PlatformEvent.hpp"

class GameHost;
class Window;

// Plays the game in a window (a canvas in the browser) at 60 frames per second.
class WindowRunner {
public:
    explicit WindowRunner(const CommandLine& args);
    ~WindowRunner();
    // Opened before the game starts, so a missing display is said at once.
    bool Open(std::string& error);
    // Runs the frames through MainLoop until the window closes, then `finish`
    // (after the last screenshot), whose result is the exit code. The runner
    // must be kept alive by `finish` (the browser's loop outlives main).
    int Run(std::shared_ptr<GameHost> host, MainLoop::Finish finish);

private:
    void SetWindowIcon();
    // `frames` game frames, then the picture: the frames due before now run
    // first, then the one that takes the events waiting.
    MainLoop::FrameResult Frame(GameHost& host, int frames);
    // The window's events to the game, with the picture's size; true when anything arrived.
    bool TakeEvents(GameHost& host, const Letterbox& box);
    // One game frame, and whether the command line stops the run after it.
    void Step(GameHost& host, float delta);
    // The picture into the window, and the screenshot asked for at this frame.
    void Show(GameHost& host, const Letterbox& box);
    // Whether another frame may run before the picture is shown: the
    // screenshot's frame and the last frame asked for are shown, after a quit
    // nothing runs.
    bool MayRunAhead() const;
    void Forward(GameHost& host, const PlatformEvent& e);
    // The display options, as the options screen left them.
    void ApplyDisplayOptions();

    const CommandLine args_;
    std::unique_ptr<Window> window_;
    FramePacer pacer_;
    std::vector<PlatformEvent> events_;
    bool running_ = true;
};
