#pragma once
#include <functional>
#include <string>

// Opens an address with the desktop's own opener (xdg-open), started
// directly, never through a shell. Until the window runner turns the opener
// on (headless runs and tests never do), a link is only logged.
class LinkOpener {
public:
    static void Open(const std::string& url);
    static void SetEnabled(bool enabled);
    // Tests see the addresses here instead of a browser opening; null: back to normal.
    using Hook = std::function<void(const std::string&)>;
    static void SetHook(Hook hook);
};
