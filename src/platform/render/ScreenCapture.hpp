#pragma once
#include <functional>
#include <string>

// Saves what is on the screen as a PNG. The game host installs the capturer
// (it draws the current frame at the screen's size); without one nothing is
// written and Capture says so.
class ScreenCapture {
public:
    using Capturer = std::function<bool(const std::string& path)>;
    static void SetCapturer(Capturer c);
    // False (with a log line) when there is no capturer or the file cannot be written.
    static bool CaptureScreenshot(const std::string& path);
};
