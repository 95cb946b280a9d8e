#pragma once
#include <string>

// Hands an address to whatever shows web pages: the desktop's URL opener
// (xdg-open, started directly with the address as its one argument, never
// through a shell), or in the browser a new tab.
class LinkLauncher {
public:
    // False when nothing could be started (said in the log).
    static bool Launch(const std::string& address);

    static constexpr const char* kOpener = "xdg-open";
};
