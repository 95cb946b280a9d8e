#include "platform/core/MainLoop.hpp"

#include <emscripten.h>

#include <chrono>
#include <memory>

#include "platform/core/FrameSchedule.hpp"

namespace {
using Clock = FrameSchedule::Clock;

// A display faster than the target (120 Hz, 144 Hz) skips animation frames
// until the next frame is due, as the desktop sleeps; an animation frame a
// little early still runs, so a 60 Hz display skips none. While the loop
// idles it skips them until its wake is due or input is waiting.
constexpr std::chrono::milliseconds kEarly{2}; // before the due time

struct Loop {
    MainLoop::Frame frame;
    MainLoop::Finish finish;
    MainLoop::WaitForInput waitForInput;
    FrameSchedule schedule;
};
std::unique_ptr<Loop>& Current()
{
    static std::unique_ptr<Loop> loop;
    return loop;
}

bool Due(Loop& loop, Clock::time_point now)
{
    if (now + kEarly >= loop.schedule.due()) return true;
    return loop.schedule.idle() && loop.waitForInput && loop.waitForInput(0);
}

void Tick()
{
    Loop& loop = *Current();
    const auto start = Clock::now();
    if (!Due(loop, start)) return;
    const int frames = loop.schedule.FramesDue(start);
    const MainLoop::FrameResult result = loop.frame(frames);
    const auto end = Clock::now();
    // Main-thread time of the frame, for the page's frame-time benchmark.
    EM_ASM({ if (Module.onFrameTime) Module.onFrameTime($0); },
           std::chrono::duration<double, std::milli>(end - start).count());
    if (result.more) return loop.schedule.Ran(frames, result.changed, end);
    emscripten_cancel_main_loop();
    loop.finish();
}
} // namespace

int MainLoop::Run(int targetFps, Frame frame, Finish finish, WaitForInput waitForInput)
{
    Current() = std::make_unique<Loop>(
        Loop{std::move(frame), std::move(finish), std::move(waitForInput), FrameSchedule(targetFps, Clock::now())});
    // 0 frames per second: the browser's animation frames.
    emscripten_set_main_loop(Tick, 0, 0);
    return 0;
}
