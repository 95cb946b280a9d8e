#pragma once
#include <functional>
#include <string>
#include <vector>

// Opens an address through LinkLauncher (the desktop's URL opener, or a new
// browser tab). Headless runs and tests do not start anything: the address
// is logged and kept.
class LinkOpener {
public:
    // Whether addresses are really handed to the desktop (the window sets it).
    static void SetLaunching(bool on);
    // True when the opener was started (or, when not launching, the address was kept).
    static bool Open(const std::string& address);
    // The addresses opened so far in this process.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};
