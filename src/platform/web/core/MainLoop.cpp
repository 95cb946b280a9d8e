#include "platform/core/MainLoop.hpp"

#include <emscripten.h>

#include <algorithm>
#include <memory>

namespace {
// A display faster than the target (120 Hz, 144 Hz) skips animation frames
// until the next frame is due, as the desktop sleeps; an animation frame a
// little early still runs, so a 60 Hz display skips none.
constexpr double kEarlyMs = 2; // ms before the due time

struct Loop {
    MainLoop::Frame frame;
    MainLoop::Finish finish;
    double periodMs = 0;
    double dueMs = 0;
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
    if (now < loop.dueMs - kEarlyMs) return;
    // After a stall, count again from now instead of rushing to catch up.
    loop.dueMs = std::max(loop.dueMs + loop.periodMs, now);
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
