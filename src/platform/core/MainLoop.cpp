#include "platform/core/MainLoop.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

int MainLoop::Run(int targetFps, Frame frame, Finish finish)
{
    using Clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(1, targetFps)));
    auto next = Clock::now() + period;
    while (frame()) {
        // With vsync the present has usually waited already and this returns at once.
        if (Clock::now() < next) std::this_thread::sleep_until(next);
        // After a stall, start counting again from now instead of rushing to catch up.
        next = std::max(next + period, Clock::now());
    }
    return finish();
}
