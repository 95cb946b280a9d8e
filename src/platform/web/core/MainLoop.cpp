#include "platform/core/MainLoop.hpp"

#include <emscripten.h>

#include <memory>

namespace {
// A display faster than the target (120 Hz) skips animation frames, as the
// desktop sleeps; a little slack keeps a 60 Hz display from skipping any.
constexpr double kEarlyFraction = 0.85; // of the frame period

struct Loop {
    MainLoop::Frame frame;
    MainLoop::Finish finish;
    double periodMs = 0;
    double lastMs = 0;
};
std::unique_ptr<Loop>& Current()
{
    static std::unique_ptr<Loop> loop;
    return loop;
}

void Tick()
{
    Loop& loop = *Current();
    const double now = emscripten_get_now();
    if (now - loop.lastMs < loop.periodMs * kEarlyFraction) return;
    loop.lastMs = now;
    const bool more = loop.frame();
    // Main-thread time of the frame, for the page's frame-time benchmark.
    EM_ASM({ if (Module.onFrameTime) Module.onFrameTime($0); }, emscripten_get_now() - now);
    if (more) return;
    emscripten_cancel_main_loop();
    loop.finish();
}
} // namespace

int MainLoop::Run(int targetFps, Frame frame, Finish finish)
{
    Current() = std::make_unique<Loop>(Loop{std::move(frame), std::move(finish), 1000.0 / (targetFps > 0 ? targetFps : 60), 0});
    // 0 frames per second: the browser's animation frames.
    emscripten_set_main_loop(Tick, 0, 0);
    return 0;
}
