#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.hpp"

class GameHost;
struct PlatformEvent;
class Window;

// Plays the game in a desktop window at 60 frames per second.
class WindowRunner {
public:
    explicit WindowRunner(const CommandLine& args);
    ~WindowRunner();
    // Opened before the game starts, so a missing display is said at once.
    bool Open(std::string& error);
    // The process exit code: 0 after the window closes.
    int Run(GameHost& host);

private:
    void Forward(GameHost& host, const PlatformEvent& e);
    // The display options, as the options screen left them.
    void ApplyDisplayOptions();

    const CommandLine& args_;
    std::unique_ptr<Window> window_;
};
