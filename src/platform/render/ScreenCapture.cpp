/*
 * Hands a path to one process-wide capturer callback and turns its answer into a log line and the
 * return value.
 */
#include "platform/render/ScreenCapture.hpp"

#include "platform/core/Log.hpp"

namespace {
ScreenCapture::Capturer& Installed()
{
    // Built on first use, so a capturer can be installed even during static initialisation.
    static ScreenCapture::Capturer c;
    return c;
}
} // namespace

void ScreenCapture::SetCapturer(Capturer c) { Installed() = std::move(c); }

bool ScreenCapture::CaptureScreenshot(const std::string& path)
{
    if (!Installed()) {
        Log::Warning("No screen to capture into " + path);
        return false;
    }
    if (!Installed()(path)) {
        Log::Warning("Cannot write the screenshot " + path);
        return false;
    }
    Log::Info("Screenshot saved: " + path);
    return true;
}
