#include "platform/core/MainLoop.hpp"

#include <chrono>
#include <thread>

#include "platform/core/FrameSchedule.hpp"

namespace {
using Clock = FrameSchedule::Clock;

// Until the frames are due; while idle, input cuts the wait short.
void WaitUntilDue(const FrameSchedule& schedule, const MainLoop::WaitForInput& waitForInput)
{
    if (!schedule.idle() || !waitForInput) {
        // With vsync the present has usually waited already and this returns at once.
        if (Clock::now() < schedule.due()) std::this_thread::sleep_until(schedule.due());
        return;
    }
    for (auto now = Clock::now(); now < schedule.due(); now = Clock::now())
        if (waitForInput(std::chrono::duration<double>(schedule.due() - now).count())) return;
}
} // namespace

int MainLoop::Run(int targetFps, Frame frame, Finish finish, WaitForInput waitForInput)
{
    FrameSchedule schedule(targetFps, Clock::now());
    for (;;) {
        WaitUntilDue(schedule, waitForInput);
        const int frames = schedule.FramesDue(Clock::now());
        const FrameResult result = frame(frames);
        if (!result.more) break;
        schedule.Ran(frames, result.changed, Clock::now());
    }
    return finish();
}
