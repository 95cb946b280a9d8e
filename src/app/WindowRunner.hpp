#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/FramePacer.hpp"
#include "platform/core/MainLoop.hpp"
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
    // One frame of the window: events, the game's frame, the picture. False once closed.
    bool Frame(GameHost& host);
    void Forward(GameHost& host, const PlatformEvent& e);
    // The display options, as the options screen left them.
    void ApplyDisplayOptions();

    const CommandLine args_;
    std::unique_ptr<Window> window_;
    FramePacer pacer_;
    std::vector<PlatformEvent> events_;
    bool running_ = true;
};
