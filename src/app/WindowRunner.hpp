#pragma once
#include <fstream>
#include <string>

#include "app/CommandLine.hpp"

class GameHost;
struct PlatformEvent;

// Plays the game in a desktop window at 60 frames per second.
class WindowRunner {
public:
    WindowRunner(GameHost& host, const CommandLine& args);
    // The process exit code: 0 after the window closes, 1 when it cannot open.
    int Run();

private:
    void Forward(const PlatformEvent& e);

    GameHost& host_;
    const CommandLine& args_;
    std::ofstream record_;
};
